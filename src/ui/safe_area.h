// SafeArea: fits its node's rectangle to the screen's safe area (clear of
// notches and system bars) and, with aboveBanner, lifts the bottom edge above
// the banner advertisement and a finger's width over it (BannerArea::GapPixels).
// Re-applies itself whenever the safe area or the screen size changes. The
// node's parent should cover the screen.
#pragma once

#include "engine/behaviour.h"
#include "engine/geometry.h"
#include "platform/event.h"

namespace Rimefold {

class Node;

class SafeArea : public Behaviour {
public:
    // Which edges follow the safe area; the others stay at the screen's edge.
    bool top = true;
    bool bottom = true;
    bool left = true;
    bool right = true;
    bool aboveBanner = false;
    Node* rt = nullptr;        // its own rectangle, set on creation
    float bannerUnits = 0.0f;  // interface units kept free at the bottom for the banner
    Rect last;                 // the safe area last applied, in pixels
    Vec2 lastScreen;           // the screen size last applied, in pixels

    void Apply();
    // The banner now covers `pixels` at the bottom of the screen.
    void OnBanner(float pixels);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    Subscription banner_;
};

}  // namespace Rimefold
