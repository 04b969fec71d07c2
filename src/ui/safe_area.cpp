/*
 * Turns the screen's safe area into anchors, as fractions of the screen size, and the banner's
 * height into a bottom offset in interface units. OnUpdate polls for a changed area or size, while
 * the banner reports by event between OnEnable and OnDisable; bannerUnits carries its result into
 * later calls of Apply.
 */
#include "ui/safe_area.h"

#include <algorithm>

#include "engine/canvas.h"
#include "engine/node.h"
#include "engine/screen.h"
#include "ui/banner_area.h"

namespace Rimefold {

void SafeArea::OnCreate() {
    rt = GetNode();
    Apply();
}

void SafeArea::OnEnable() {
    if (!aboveBanner) return;
    banner_ = BannerArea::HeightChanged.Subscribe([this](float pixels) { OnBanner(pixels); });
    OnBanner(BannerArea::Height());
}

void SafeArea::OnDisable() { banner_.Reset(); }

void SafeArea::OnUpdate() {
    if (Screen::SafeArea() != last || Screen::Size() != lastScreen) Apply();
}

void SafeArea::Apply() {
    if (rt == nullptr) rt = GetNode();
    last = Screen::SafeArea();
    lastScreen = Screen::Size();
    const float w = lastScreen.x;
    const float h = lastScreen.y;
    if (w <= 0.0f || h <= 0.0f) return;
    const Vec2 min{left ? last.x / w : 0.0f, bottom ? last.y / h : 0.0f};
    const Vec2 max{right ? (last.x + last.width) / w : 1.0f, top ? (last.y + last.height) / h : 1.0f};
    rt->SetAnchors(min, max);
    rt->SetOffsetMin({0.0f, bannerUnits});
    rt->SetOffsetMax({0.0f, 0.0f});
}

void SafeArea::OnBanner(float pixels) {
    if (rt == nullptr) rt = GetNode();
    const float inset = bottom ? Screen::SafeArea().y : 0.0f;
    const float gap = pixels > 0.0f ? BannerArea::GapPixels() : 0.0f;
    // The anchor already clears the bottom inset, so only the rest is added: 150 pixels and a gap
    // of 30 over an inset of 40 leave 140, or 70 units at scale 2.
    const float covered = std::max(0.0f, pixels + gap - inset);
    const Canvas* canvas = GetNode()->GetComponentInParent<Canvas>();
    float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    if (!(scale > 0.0f)) scale = 1.0f;
    bannerUnits = covered / scale;
    rt->SetOffsetMin({rt->OffsetMin().x, bannerUnits});
}

}  // namespace Rimefold
