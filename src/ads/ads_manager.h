// AdsManager: the one object the game asks for advertising. It decides when an
// interstitial is due between games, whether the banner shows, and what
// happens when no ad is ready; the network itself sits behind AdsProvider.
//
// One manager lives on one node of the scene (a second one destroys its own
// node when created); callers reach it through Instance(), which may be null,
// and then simply give no ads. Without a network (ProviderFactory empty or
// failing) it falls back to PlaceholderAdsProvider on placeholderView, and
// without that view to no ads at all. GameConfig's enableAds, useBanner and
// interstitial pacing and the record's noAds govern it.
//
// Main thread only, except RunOnMainThread. Full-screen ads never overlap:
// a rewarded ad asked for while another full-screen ad shows is refused.
//
// Contents: start-up (Initialize, ProviderFactory), the main-thread queue,
// the banner, rewarded ads, interstitial pacing, privacy options.
#pragma once

#include <functional>
#include <memory>

#include "ads/ads_provider.h"
#include "config/ad_units.h"
#include "engine/behaviour.h"
#include "platform/event.h"
#include "ui/banner_area.h"

namespace Rimefold {

class AdPlaceholder;

class AdsManager : public Behaviour {
public:
    using Factory = std::function<std::unique_ptr<AdsProvider>()>;

    // Set by an ad-network integration before Initialize; nothing in the game sets it.
    static inline Factory ProviderFactory;
    // Readiness or privacy state may have changed.
    static inline Event<> Changed;
    // The banner's new height in pixels. The same event as BannerArea's, so
    // the interface layer can follow the banner without knowing this layer.
    static inline Event<float>& BannerHeightChanged = BannerArea::HeightChanged;

    // The live manager, or null.
    static AdsManager* Instance();

    AdPlaceholder* placeholderView = nullptr;  // set by the scene; null: no placeholder ads
    double lastFullscreen = -999.0;  // real seconds since start when the last full-screen ad closed
    bool wantBanner = false;         // a screen asked for the banner
    bool showingFullscreen = false;
    float lastBannerHeight = -1.0f;  // the height last announced

    ~AdsManager() override;

    // Starts advertising; called once by the start-up object. A second call does nothing.
    void Initialize();
    const AdsProvider* Provider() const { return provider_.get(); }

    // Any thread: `action` runs on the main thread in a later frame, after the
    // actions queued before it. An empty action is ignored.
    static void RunOnMainThread(std::function<void()> action);

    // For providers: raises Changed and, when the banner's height changed, BannerHeightChanged.
    void NotifyChanged();

    // Pixels the banner covers at the bottom of the screen; 0 when none shows.
    float BannerHeight() const;
    // A screen asks for the banner (home, levels map and game screen do when they show).
    void ShowBanner(bool on);
    // Re-applies the banner rule to the provider (after noAds changed, say).
    void ApplyBanner();

    // A rewarded ad can be shown now. The record's noAds does not matter here.
    bool RewardedReady() const;
    // Shows a rewarded ad; done runs exactly once on the main thread, with true
    // only when the reward was earned: at once with false while another
    // full-screen ad shows, or (after a "not ready" toast) when none is ready.
    void ShowRewarded(std::function<void(bool earned)> done);

    // After every finished game: counts it and, when one is due, shows an
    // interstitial first; done runs once it closes, or at once when none shows.
    void OnGameFinished(const std::function<void()>& done);
    // Shows an interstitial when allowed (provider ready, no noAds, not within
    // the cooldown, nothing else on screen); closed runs when it is dismissed.
    // False, with nothing changed and closed not called, otherwise.
    bool TryShowInterstitial(std::function<void()> closed);

    // The settings popup offers privacy options exactly when this holds.
    bool PrivacyOptionsRequired() const;
    // Shows the network's privacy form; Changed is raised when it closes.
    void ShowPrivacyOptions();

    // The ad unit ids a network provider should use.
    static AdUnits CurrentUnits();

    void OnCreate() override;
    void OnUpdate() override;
    void OnResume() override;
    void OnDestroy() override;

private:
    bool NoAds() const;
    static double Now();

    std::unique_ptr<AdsProvider> provider_;
    bool initialized_ = false;
};

}  // namespace Rimefold
