/*
 * Checks ad requests against the settings and the provider's readiness, and all but rewarded ads
 * against the record's noAds too, before they reach the provider chosen in Initialize. Full-screen
 * callbacks are wrapped: the first answer clears showingFullscreen, stamps lastFullscreen and only
 * then runs the caller's callback. Both kinds of full-screen ad share these fields, so a rewarded
 * ad also holds back the next interstitial. Until Initialize has installed a provider, ShowBanner
 * only remembers the wish and full-screen requests end without an ad.
 */
#include "ads/ads_manager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "ads/main_thread_queue.h"
#include "ads/placeholder_ads_provider.h"
#include "config/game_config.h"
#include "core/saturating.h"
#include "data/player_data.h"
#include "data/save_manager.h"
#include "engine/node.h"
#include "engine/time.h"
#include "loc/loc.h"
#include "platform/log.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

AdsManager* live = nullptr;

// Built on first use, so another thread can post before any manager exists; the action then waits
// for a manager's OnUpdate.
MainThreadQueue& MainThread() {
    static MainThreadQueue queue;
    return queue;
}

const GameConfig& Config() { return GameConfig::I(); }

// The tolerance is a millionth of the larger value, about 0.001 for 1000 pixels. The tiny floor
// matters when both are 0: without it the test would be 0 < 0, and a hidden banner would count as
// changed each time.
bool ApproximatelyEqual(float a, float b) {
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(a - b) < tolerance;
}

}  // namespace

AdsManager* AdsManager::Instance() { return live; }

AdsManager::~AdsManager() = default;

double AdsManager::Now() { return Time::RealtimeSinceStartup(); }

void AdsManager::OnCreate() {
    if (live != nullptr && live != this) {
        GetNode()->Destroy();
        return;
    }
    live = this;
    BannerArea::SetSource([this] { return BannerHeight(); });
}

void AdsManager::OnDestroy() {
    // A duplicate that destroyed itself in OnCreate also ends here; it must not clear the live
    // manager's banner source or queue.
    if (live != this) return;
    live = nullptr;
    BannerArea::SetSource({});
    // Nothing is left to run them: callbacks of this scene must not reach the next one.
    MainThread().Clear();
}

void AdsManager::OnUpdate() { MainThread().RunAll(); }

void AdsManager::OnResume() {
    if (provider_) provider_->OnAppResumed();
}

void AdsManager::RunOnMainThread(std::function<void()> action) { MainThread().Post(std::move(action)); }

void AdsManager::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    if (!Config().enableAds) {
        Log::Info("[Ads] Ads are turned off in the Game Config.");
        return;
    }
    if (ProviderFactory) {
        try {
            provider_ = ProviderFactory();
            if (provider_) provider_->Initialize(*this);
        } catch (const std::exception& e) {
            Log::Warning(std::string("[Ads] The ad network could not start: ") + e.what());
            // The factory may have succeeded and the provider's own Initialize thrown, so the
            // half-started provider is dropped; that also lets the placeholder fallback below
            // apply.
            provider_.reset();
        } catch (...) {
            Log::Warning("[Ads] The ad network could not start: unknown error");
            provider_.reset();
        }
    }
    if (!provider_ && placeholderView != nullptr) {
        Log::Info(
            "[Ads] No ad network set up: showing placeholder ads (never in release builds of your game). "
            "See the documentation, Ads.");
        provider_ = std::make_unique<PlaceholderAdsProvider>(*placeholderView);
        provider_->Initialize(*this);
    }
    if (!provider_) Log::Info("[Ads] No ad network set up: no ads in this build.");
}

void AdsManager::NotifyChanged() {
    Changed.Raise();
    const float h = BannerHeight();
    if (ApproximatelyEqual(h, lastBannerHeight)) return;
    // Stored before raising, so a listener that calls NotifyChanged again finds the height
    // unchanged and the event does not repeat. The starting value of -1 makes the first call
    // announce even a height of 0.
    lastBannerHeight = h;
    BannerHeightChanged.Raise(h);
}

bool AdsManager::NoAds() const {
    const PlayerData* data = SaveManager::Data();
    return data != nullptr && data->noAds;
}

float AdsManager::BannerHeight() const {
    if (!provider_ || !wantBanner || NoAds() || !Config().useBanner) return 0.0f;
    return provider_->BannerHeight();
}

void AdsManager::ShowBanner(bool on) {
    wantBanner = on;
    ApplyBanner();
}

void AdsManager::ApplyBanner() {
    if (!provider_) return;
    const GameConfig& config = Config();
    // The provider is told first, because NotifyChanged reads the height back from it.
    provider_->SetBanner(wantBanner && config.useBanner && !NoAds() && config.enableAds);
    NotifyChanged();
}

bool AdsManager::RewardedReady() const { return provider_ && Config().enableAds && provider_->RewardedReady(); }

void AdsManager::ShowRewarded(std::function<void(bool earned)> done) {
    if (showingFullscreen) {
        if (done) done(false);
        return;
    }
    if (!RewardedReady()) {
        if (UIManager* ui = UIManager::Instance()) ui->ShowToast(Loc::Get("ad_not_ready"), 2.0f);
        if (done) done(false);
        return;
    }
    showingFullscreen = true;
    // A network that answers twice still pays once.
    auto answered = std::make_shared<bool>(false);
    provider_->ShowRewarded([this, answered, done = std::move(done)](bool earned) {
        if (std::exchange(*answered, true)) return;
        // Cleared before done runs, so done may itself ask for another full-screen ad.
        showingFullscreen = false;
        lastFullscreen = Now();
        if (done) done(earned);
    });
}

void AdsManager::OnGameFinished(const std::function<void()>& done) {
    if (PlayerData* data = SaveManager::Data()) {
        Core::SaturatingIncrease(data->gamesSinceInterstitial, 1);
        Core::SaturatingIncrease(data->finishedGames, 1);
        SaveManager::Save();
        const GameConfig& config = Config();
        // With both counters at 0, interstitialFromGame 3 and interstitialEvery 2, game 3 is the
        // first one due; showing the ad resets gamesSinceInterstitial, so game 5 is next.
        const bool due = data->finishedGames >= config.interstitialFromGame &&
                         data->gamesSinceInterstitial >= std::max(1, config.interstitialEvery);
        // A refused attempt leaves gamesSinceInterstitial as it is, so the next finished game
        // tries again.
        if (due && TryShowInterstitial(done)) return;
    }
    if (done) done();
}

bool AdsManager::TryShowInterstitial(std::function<void()> closed) {
    if (!provider_ || NoAds() || !Config().enableAds || showingFullscreen) return false;
    // Measured from the close of the last full-screen ad: with a cooldown of 60 and a close at
    // 100, 159 is refused and 160 passes.
    if (Now() - lastFullscreen < Config().interstitialCooldown) return false;
    if (!provider_->InterstitialReady()) return false;
    showingFullscreen = true;
    if (PlayerData* data = SaveManager::Data()) {
        data->gamesSinceInterstitial = 0;
        SaveManager::Save();
    }
    auto answered = std::make_shared<bool>(false);
    provider_->ShowInterstitial([this, answered, closed = std::move(closed)] {
        if (std::exchange(*answered, true)) return;
        showingFullscreen = false;
        lastFullscreen = Now();
        if (closed) closed();
    });
    return true;
}

bool AdsManager::PrivacyOptionsRequired() const { return provider_ && provider_->PrivacyOptionsRequired(); }

void AdsManager::ShowPrivacyOptions() {
    if (provider_) provider_->ShowPrivacyOptions([this] { NotifyChanged(); });
}

AdUnits AdsManager::CurrentUnits() { return Config().admobAndroid; }

}  // namespace Rimefold
