/*
 * Passes ad requests on to the overlay view, keeping only whether the banner is on.
 */
#include "ads/placeholder_ads_provider.h"

#include <utility>

#include "ads/ad_placeholder.h"
#include "ads/ads_manager.h"

namespace Rimefold {

void PlaceholderAdsProvider::Initialize(AdsManager& owner) { owner.NotifyChanged(); }

void PlaceholderAdsProvider::ShowInterstitial(std::function<void()> closed) {
    // An interstitial has no reward, so the earned flag is dropped here.
    view_.ShowFullscreen(false, [closed = std::move(closed)](bool) {
        if (closed) closed();
    });
}

void PlaceholderAdsProvider::ShowRewarded(std::function<void(bool earned)> done) {
    view_.ShowFullscreen(true, std::move(done));
}

void PlaceholderAdsProvider::SetBanner(bool visible) {
    banner_ = visible;
    view_.SetBanner(visible);
}

float PlaceholderAdsProvider::BannerHeight() const { return banner_ ? view_.BannerPixels() : 0.0f; }

// There is no form to wait for, so done runs before this returns.
void PlaceholderAdsProvider::ShowPrivacyOptions(std::function<void()> done) {
    if (done) done();
}

}  // namespace Rimefold
