// AdPlaceholder: the overlay the placeholder provider shows its imitation ads
// on. The game's view (views/ad_placeholder_view.h) implements it; the ads
// layer only knows this face of it.
#pragma once

#include <functional>

namespace Rimefold {

class AdPlaceholder {
public:
    virtual ~AdPlaceholder() = default;

    // Covers the screen with a card that counts down (3 s for a rewarded ad,
    // 1.5 s for an interstitial) before it can be closed; done runs once, on
    // close, with isRewarded (a rewarded placeholder is always watched to the end).
    virtual void ShowFullscreen(bool isRewarded, std::function<void(bool earned)> done) = 0;
    virtual void SetBanner(bool on) = 0;
    // Pixels the banner covers from the screen's bottom edge (its safe inset
    // included); 0 while hidden.
    virtual float BannerPixels() const = 0;
};

}  // namespace Rimefold
