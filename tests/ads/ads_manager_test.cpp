/*
 * Checks how the ads manager chooses a network at start-up, paces interstitials, pays rewards and
 * announces the banner. Tests with a fake network call UseFakeNetwork() before the scene is built,
 * since the provider is created during start-up; the fake then stores the manager's callbacks in
 * network_, and a test plays the network by calling them. Until such a callback runs, a
 * full-screen ad counts as showing and blocks another. Settings in config_ are installed by
 * Build() through GameConfig::Use, so tests change them first.
 */
#include "ads/ads_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <utility>

#include "ads/placeholder_ads_provider.h"
#include "ads_fixture.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "loc/loc.h"

namespace Rimefold {
namespace {

class AdsManagerTest : public AdsSceneTest {
protected:
    // Finishes one game as the game screen does; true when an interstitial
    // showed (the fake network's is closed at once, so done has run either way).
    bool FinishGame() {
        const size_t before = network_->interstitials.size();
        int doneCalls = 0;
        Ads().OnGameFinished([&doneCalls] { ++doneCalls; });
        const bool shown = network_->interstitials.size() > before;
        EXPECT_EQ(doneCalls, shown ? 0 : 1) << "the result waits exactly while an interstitial shows";
        if (shown) {
            network_->interstitials.back()();
            EXPECT_EQ(doneCalls, 1);
        }
        return shown;
    }
};

// --- start-up --------------------------------------------------------------

struct StartCase {
    const char* name;
    bool enableAds;
    // None leaves the factory unset, Empty installs one that returns null, and Throwing fails in
    // Initialize().
    enum class Network { None, Working, Throwing, Empty } network;
    bool view;
    enum class Result { None, Fake, Placeholder } result;
    std::vector<std::string> lines;  // every "[Ads]" line of the start, in order
};

class AdsStartTest : public AdsSceneTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(AdsStartTest, PicksTheNetworkThePlaceholderOrNothing) {
    const StartCase& c = GetParam();
    config_.enableAds = c.enableAds;
    network_->throwOnInitialize = c.network == StartCase::Network::Throwing;
    if (c.network == StartCase::Network::Empty) {
        AdsManager::ProviderFactory = [] { return std::unique_ptr<AdsProvider>(); };
    } else if (c.network != StartCase::Network::None) {
        UseFakeNetwork();
    }
    Start([&] {
        // Runs between building the scene and its first frame, so start-up already finds no view
        // to fall back on.
        if (!c.view) scene_.ads->placeholderView = nullptr;
    });

    std::vector<std::string> lines;
    for (const auto& [level, text] : log_) {
        if (text.rfind("[Ads]", 0) == 0) lines.push_back(text);
    }
    // Comparing the full list also catches an extra line or a wrong order.
    EXPECT_EQ(lines, c.lines);
    const AdsProvider* provider = Ads().Provider();
    switch (c.result) {
        case StartCase::Result::None: EXPECT_EQ(provider, nullptr); break;
        // A null provider casts to null, so this fails for no network as well as for the wrong
        // one.
        case StartCase::Result::Fake: EXPECT_NE(dynamic_cast<const FakeProvider*>(provider), nullptr); break;
        case StartCase::Result::Placeholder:
            EXPECT_NE(dynamic_cast<const PlaceholderAdsProvider*>(provider), nullptr);
            break;
    }
    EXPECT_EQ(Ads().RewardedReady(), c.result != StartCase::Result::None);
}

const char* const Off = "[Ads] Ads are turned off in the Game Config.";
const char* const Placeholder =
    "[Ads] No ad network set up: showing placeholder ads (never in release builds of your game). See the "
    "documentation, Ads.";
const char* const NoAdsAtAll = "[Ads] No ad network set up: no ads in this build.";
const char* const Failed = "[Ads] The ad network could not start: no connection";

using Net = StartCase::Network;
using Res = StartCase::Result;
// TurnedOff has a working network and a view, so the switch alone must stop both. A failing
// network logs its failure first and then the line for what replaces it, which depends on the
// view.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsStartTest,
    ::testing::Values(StartCase{"TurnedOff", false, Net::Working, true, Res::None, {Off}},
                      StartCase{"Network", true, Net::Working, true, Res::Fake, {}},
                      StartCase{"FailingNetworkFallsBack", true, Net::Throwing, true, Res::Placeholder, {Failed, Placeholder}},
                      StartCase{"FailingNetworkNoView", true, Net::Throwing, false, Res::None, {Failed, NoAdsAtAll}},
                      StartCase{"FactoryGivesNothing", true, Net::Empty, true, Res::Placeholder, {Placeholder}},
                      StartCase{"Placeholder", true, Net::None, true, Res::Placeholder, {Placeholder}},
                      StartCase{"NothingAtAll", true, Net::None, false, Res::None, {NoAdsAtAll}}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, AdvertisingThatThrowsWhileStartingIsLoggedAndTheGameStartsAsUsual) {
    Build();
    bool thrown = false;
    Subscription throwing = AdsManager::Changed.Subscribe([&thrown] {
        // exchange returns the old value, so the listener throws on its first call and stays quiet
        // afterwards; a start-up that survives one exception then goes on normally.
        if (!std::exchange(thrown, true)) throw std::runtime_error("listener broke");
    });
    ASSERT_TRUE(harness_.StepUntilStarted(200));
    throwing.Reset();
    Run(0.5f);
    EXPECT_TRUE(Logged(LogLevel::Error, "[Ads] Starting advertising threw: listener broke"));
    EXPECT_EQ(scene_.ui->Current(), scene_.ui->Screen<HomeScreen>());
}

TEST_F(AdsManagerTest, ASecondManagerRemovesItselfAndTheFirstStaysInCharge) {
    Start();
    Node* second = app_->GetScene().CreateRoot("SecondAds");
    second->AddComponent<AdsManager>();
    Step();
    EXPECT_EQ(AdsManager::Instance(), &Ads());
    // The whole node is gone, not just its component; the step gives the removal a frame to
    // happen.
    EXPECT_EQ(app_->GetScene().Find("SecondAds"), nullptr);
}

// --- switched off ----------------------------------------------------------

TEST_F(AdsManagerTest, AdsOffRefuseRewardedWithAToastShowNoBannerAndStillCountGames) {
    config_.enableAds = false;
    Start();
    EXPECT_FALSE(Ads().RewardedReady());
    std::vector<bool> answers;
    Ads().ShowRewarded([&answers](bool earned) { answers.push_back(earned); });
    // The refusal arrives inside the call, whereas the toast is looked for a frame later.
    EXPECT_EQ(answers, std::vector<bool>{false});
    Step();
    EXPECT_TRUE(ToastShowing(Loc::Get("ad_not_ready")));

    Ads().ShowBanner(true);
    EXPECT_EQ(Ads().BannerHeight(), 0.0f);
    // Three games reach the point where an interstitial would first be due; the counter passes it
    // and keeps growing, as no ad resets it.
    for (int game = 1; game <= 3; ++game) {
        int done = 0;
        Ads().OnGameFinished([&done] { ++done; });
        EXPECT_EQ(done, 1) << "game " << game;
    }
    EXPECT_EQ(Data().finishedGames, 3);
    EXPECT_EQ(Data().gamesSinceInterstitial, 3);
    EXPECT_FALSE(View().Showing());
}

TEST_F(AdsManagerTest, NoAdsHidesBannerAndInterstitialsButRewardedAdsStillPay) {
    UseFakeNetwork();
    Start();
    Data().noAds = true;
    Ads().ShowBanner(true);
    // The wish to show is passed on as false; the fake's height follows that value, hence 0 below.
    EXPECT_EQ(network_->bannerCalls.back(), false);
    EXPECT_EQ(Ads().BannerHeight(), 0.0f);
    // With ads allowed the third of these would show an interstitial, as the pacing test has it,
    // so five games go past that point.
    for (int game = 1; game <= 5; ++game) EXPECT_FALSE(FinishGame()) << "game " << game;
    EXPECT_EQ(Data().finishedGames, 5);

    ASSERT_TRUE(Ads().RewardedReady());
    std::vector<bool> answers;
    Ads().ShowRewarded([&answers](bool earned) { answers.push_back(earned); });
    ASSERT_EQ(network_->rewarded.size(), 1u);
    network_->rewarded[0](true);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

// --- rewarded --------------------------------------------------------------

TEST_F(AdsManagerTest, RewardedAskedDuringAnInterstitialIsRefusedAtOnceWithoutAToast) {
    UseFakeNetwork();
    Start();
    bool closed = false;
    ASSERT_TRUE(Ads().TryShowInterstitial([&closed] { closed = true; }));
    std::vector<bool> answers;
    Ads().ShowRewarded([&answers](bool earned) { answers.push_back(earned); });
    // Refused before the call returns and without reaching the network; the missing toast sets
    // this apart from an ad that is not ready.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(network_->rewarded.empty());
    Step();
    EXPECT_FALSE(scene_.ui->toast->IsShowing());
    EXPECT_FALSE(Ads().TryShowInterstitial([] {})) << "one full-screen ad at a time";
    network_->interstitials[0]();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(Ads().showingFullscreen);
}

TEST_F(AdsManagerTest, NotReadyRewardedShowsTheToastAndReportsFalse) {
    network_->rewardedReady = false;
    UseFakeNetwork();
    Start();
    std::vector<bool> answers;
    Ads().ShowRewarded([&answers](bool earned) { answers.push_back(earned); });
    EXPECT_EQ(answers, std::vector<bool>{false});
    Step();
    EXPECT_TRUE(ToastShowing(Loc::Get("ad_not_ready")));
}

TEST_F(AdsManagerTest, ANetworkAnsweringTwiceOrFromAnotherThreadPaysOnceOnTheMainThread) {
    UseFakeNetwork();
    Start();
    std::vector<bool> answers;
    std::thread::id answeredOn;
    Ads().ShowRewarded([&](bool earned) {
        answers.push_back(earned);
        answeredOn = std::this_thread::get_id();
    });
    ASSERT_EQ(network_->rewarded.size(), 1u);
    std::function<void(bool)> done = network_->rewarded[0];
    std::thread network([done] {
        AdsManager::RunOnMainThread([done] { done(true); });
        AdsManager::RunOnMainThread([done] { done(false); });
    });
    // Joining first guarantees that both answers are queued, so the empty list proves they wait
    // for a frame. The step then delivers true and false in that order, and only the first counts.
    network.join();
    EXPECT_TRUE(answers.empty()) << "nothing runs before the next frame";
    Step();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    EXPECT_FALSE(Ads().showingFullscreen);
}

// --- interstitial pacing ---------------------------------------------------

TEST_F(AdsManagerTest, InterstitialsFromTheThirdGameEverySecondGameAtLeastNinetySecondsApart) {
    UseFakeNetwork();
    Start();
    struct Game {
        float waitBefore;  // real seconds since the previous game
        bool interstitial;
        int counterAfter;  // gamesSinceInterstitial
    };
    // Three conditions meet here, and each is seen failing alone. Game 2 has counter 2 but is not
    // the third game; game 5 has counter 2 but 5 + 30 = 35 s; game 7 has 100 s but counter 1. Game
    // 6 inherits the kept counter, so it shows at once when 95 s have passed.
    const Game games[] = {
        {5, false, 1},    // the first game after start never waits
        {5, false, 2},
        {5, true, 0},     // the third
        {5, false, 1},
        {30, false, 2},   // due, but only 35 s since the last one closed: skipped, counter stands
        {60, true, 0},    // the next game tries again: 95 s have passed
        {100, false, 1},
        {100, true, 0},
    };
    int number = 0;
    for (const Game& g : games) {
        ++number;
        Run(g.waitBefore);
        EXPECT_EQ(FinishGame(), g.interstitial) << "game " << number;
        EXPECT_EQ(Data().gamesSinceInterstitial, g.counterAfter) << "game " << number;
        EXPECT_EQ(Data().finishedGames, number);
    }
}

TEST_F(AdsManagerTest, TheCooldownRunsOnRealTimeAndCountsRewardedAdsToo) {
    UseFakeNetwork();
    Start();
    // No game is finished in this test: TryShowInterstitial() is asked directly, so the cooldown
    // alone decides.
    Ads().ShowRewarded([](bool) {});
    network_->rewarded[0](true);
    Time::SetTimeScale(0.0f);  // a paused game's clock must not hold the cooldown
    Run(80);
    EXPECT_FALSE(Ads().TryShowInterstitial([] {}));
    // 80 s is short of the 90 s and 80 + 11 = 91 s is just over.
    Run(11);
    EXPECT_TRUE(Ads().TryShowInterstitial([] {}));
    Time::SetTimeScale(1.0f);
}

// --- banner ----------------------------------------------------------------

TEST_F(AdsManagerTest, BannerHeightIsAnnouncedOnceAndOnlyWhenItReallyChanges) {
    UseFakeNetwork();
    // Build() rather than Start(), so that the listener is there before the first announcement.
    Build();
    std::vector<float> heights;
    Subscription listening = AdsManager::BannerHeightChanged.Subscribe([&](float h) { heights.push_back(h); });
    ASSERT_TRUE(harness_.StepUntilStarted(200));
    Run(0.5f);
    EXPECT_EQ(heights, (std::vector<float>{0.0f, 150.0f})) << "the first announcement always comes; then home's banner";
    heights.clear();

    Ads().ShowBanner(true);
    // Differs from 150 by about 0.00007, enough to make another float but too little to announce;
    // 150.5 below does count.
    network_->bannerHeight = 150.0f * (1.0f + 5e-7f);
    Ads().NotifyChanged();
    network_->bannerHeight = 150.5f;
    Ads().NotifyChanged();
    config_.useBanner = false;
    // Installed again before ApplyBanner(), which turns the banner off although the last request
    // was to show it.
    GameConfig::Use(config_);
    Ads().ApplyBanner();
    EXPECT_EQ(heights, (std::vector<float>{150.5f, 0.0f}));
    EXPECT_EQ(network_->bannerCalls.back(), false);
}

TEST_F(AdsManagerTest, PrivacyOptionsFollowTheNetworkAndRaiseChangedWhenTheFormCloses) {
    network_->privacyRequired = true;
    UseFakeNetwork();
    Start();
    EXPECT_TRUE(Ads().PrivacyOptionsRequired());
    int changed = 0;
    // Subscribed after Start(), which keeps start-up's own announcements out of the count.
    Subscription listening = AdsManager::Changed.Subscribe([&changed] { ++changed; });
    Ads().ShowPrivacyOptions();
    ASSERT_EQ(network_->privacyForms.size(), 1u);
    EXPECT_EQ(changed, 0);
    network_->privacyForms[0]();
    EXPECT_EQ(changed, 1);
}

TEST_F(AdsManagerTest, TheNetworkHearsWhenTheGameComesBackToTheForeground) {
    UseFakeNetwork();
    Start();
    app_->GetEngine().Pause();
    // Going to the background is not reported; just the return is.
    EXPECT_EQ(network_->resumed, 0);
    app_->GetEngine().Resume();
    EXPECT_EQ(network_->resumed, 1);
}

TEST_F(AdsManagerTest, ThePlaceholderOffersNoPrivacyOptions) {
    Start();
    EXPECT_FALSE(Ads().PrivacyOptionsRequired());
    // Passes by returning: with no form to show, the call must neither throw nor wait for one.
    Ads().ShowPrivacyOptions();
}

}  // namespace
}  // namespace Rimefold
