// AdsProvider: what an ad network must offer the ads manager. No network is
// part of the game; one is installed through AdsManager::ProviderFactory, and
// PlaceholderAdsProvider stands in when there is none.
//
// Every operation is called on the main thread, and every callback must be
// called there too: a network that answers on its own threads hands each
// callback to AdsManager::RunOnMainThread.
#pragma once

#include <functional>

namespace Rimefold {

class AdsManager;

class AdsProvider {
public:
    virtual ~AdsProvider() = default;

    // Starts the network; calls owner.NotifyChanged() once ready and whenever
    // readiness, banner or privacy state changes later. May throw: the
    // manager then drops the provider.
    virtual void Initialize(AdsManager& owner) = 0;
    virtual bool InterstitialReady() const = 0;
    virtual bool RewardedReady() const = 0;
    // Calls closed exactly once, when the ad is dismissed or fails to show.
    virtual void ShowInterstitial(std::function<void()> closed) = 0;
    // Calls done exactly once, with true only when the reward was earned.
    virtual void ShowRewarded(std::function<void(bool earned)> done) = 0;
    virtual void SetBanner(bool visible) = 0;
    // Pixels covered at the bottom of the screen; 0 while hidden.
    virtual float BannerHeight() const = 0;
    // A privacy-options entry must be offered to the player.
    virtual bool PrivacyOptionsRequired() const = 0;
    // Shows the network's privacy-options form; calls done when it closes.
    virtual void ShowPrivacyOptions(std::function<void()> done) = 0;
    virtual void OnAppResumed() = 0;
};

}  // namespace Rimefold
