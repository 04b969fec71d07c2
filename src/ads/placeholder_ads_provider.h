// PlaceholderAdsProvider: imitates an ad network with the game's own overlay,
// so every ad placement can be seen and played through without a network.
// Interstitials and rewarded ads are always ready; there are no privacy options.
#pragma once

#include "ads/ads_provider.h"

namespace Rimefold {

class AdPlaceholder;

class PlaceholderAdsProvider : public AdsProvider {
public:
    // The view must outlive the provider.
    explicit PlaceholderAdsProvider(AdPlaceholder& view) : view_(view) {}

    void Initialize(AdsManager& owner) override;
    bool InterstitialReady() const override { return true; }
    bool RewardedReady() const override { return true; }
    void ShowInterstitial(std::function<void()> closed) override;
    void ShowRewarded(std::function<void(bool earned)> done) override;
    void SetBanner(bool visible) override;
    float BannerHeight() const override;
    bool PrivacyOptionsRequired() const override { return false; }
    void ShowPrivacyOptions(std::function<void()> done) override;
    void OnAppResumed() override {}

private:
    AdPlaceholder& view_;
    bool banner_ = false;
};

}  // namespace Rimefold
