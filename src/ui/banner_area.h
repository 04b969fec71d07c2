// BannerArea: how much of the screen's bottom the banner advertisement covers.
//
// The ads manager plugs its height in when it is created (and clears it when
// destroyed) and raises HeightChanged with each new height it announces.
// Without an ads manager there is no banner: the height is 0 and the event
// stays quiet, so layouts that listen need no ads manager to exist.
#pragma once

#include <functional>

#include "engine/screen.h"
#include "platform/event.h"

namespace Rimefold {

class BannerArea {
public:
    // Pixels; raised by the ads manager.
    static inline Event<float> HeightChanged;

    // The banner's height in pixels right now; 0 without a source.
    static float Height() { return height_ ? height_() : 0.0f; }
    // A finger's width (10 mm) at the screen's density, in pixels: kept free between the
    // banner and anything tappable, so a tap meant for a button never lands on the ad.
    static float GapPixels() { return Screen::Dpi() * 10.0f / 25.4f; }
    // Empty clears it.
    static void SetSource(std::function<float()> height) { height_ = std::move(height); }

private:
    static inline std::function<float()> height_;
};

}  // namespace Rimefold
