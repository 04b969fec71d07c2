// The ads tests' stage: the game's real interface scene on the headless
// backend over a fresh player record, with the shipped strings and
// configuration. Tests change the configuration, the record, the placeholder
// view or the ad network (a scripted FakeProvider installed through the
// factory hook) before Start(), which runs the start-up to the home screen.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "ads/ads_provider.h"
#include "backends/headless/headless_app.h"
#include "config/game_config.h"
#include "data/player_data.h"
#include "data/save_manager.h"
#include "engine/application.h"
#include "engine/group.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/time.h"
#include "platform/log.h"
#include "screens/home_screen.h"
#include "testing/interface_harness.h"
#include "ui/toast.h"
#include "ui/ui_manager.h"
#include "views/ad_placeholder_view.h"

namespace Rimefold {

// An ad network whose answers the test gives by hand.
class FakeProvider : public AdsProvider {
public:
    struct Script {
        bool interstitialReady = true;
        bool rewardedReady = true;
        float bannerHeight = 150.0f;
        bool privacyRequired = false;
        bool throwOnInitialize = false;
        // Filled by the provider.
        AdsManager* owner = nullptr;
        std::vector<std::function<void()>> interstitials;       // closed, per ad shown
        std::vector<std::function<void(bool)>> rewarded;        // done, per ad shown
        std::vector<std::function<void()>> privacyForms;        // done, per form shown
        std::vector<bool> bannerCalls;
        int resumed = 0;
    };

    explicit FakeProvider(std::shared_ptr<Script> script) : s_(std::move(script)) {}

    void Initialize(AdsManager& owner) override {
        if (s_->throwOnInitialize) throw std::runtime_error("no connection");
        s_->owner = &owner;
        owner.NotifyChanged();
    }
    bool InterstitialReady() const override { return s_->interstitialReady; }
    bool RewardedReady() const override { return s_->rewardedReady; }
    void ShowInterstitial(std::function<void()> closed) override { s_->interstitials.push_back(std::move(closed)); }
    void ShowRewarded(std::function<void(bool)> done) override { s_->rewarded.push_back(std::move(done)); }
    void SetBanner(bool visible) override {
        s_->bannerCalls.push_back(visible);
        banner_ = visible;
    }
    float BannerHeight() const override { return banner_ ? s_->bannerHeight : 0.0f; }
    bool PrivacyOptionsRequired() const override { return s_->privacyRequired; }
    void ShowPrivacyOptions(std::function<void()> done) override { s_->privacyForms.push_back(std::move(done)); }
    void OnAppResumed() override { ++s_->resumed; }

private:
    std::shared_ptr<Script> s_;
    bool banner_ = false;
};

class AdsSceneTest : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    AdsSceneTest()
        : harness_("ads", ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                   [this](LogLevel level, std::string_view line) { log_.push_back({level, std::string(line)}); }) {}

    void SetUp() override {
        Application::Reset();
        HomeScreen::noticeShown = false;
        harness_.OpenStore();
        SaveManager::Load();
        Data().language = "en";
        SaveManager::Save();
    }

    void TearDown() override {
        harness_.Close();
        AdsManager::ProviderFactory = {};
    }

    // Ads come from `network` instead of the placeholder.
    void UseFakeNetwork() {
        AdsManager::ProviderFactory = [script = network_] { return std::make_unique<FakeProvider>(script); };
    }

    // Builds the scene; `beforeFirstFrame` may change it (drop the placeholder view, say).
    void Build(const std::function<void()>& beforeFirstFrame = {}) {
        GameConfig::Use(config_);
        harness_.BuildScene(1080, 1920);
        harness_.UseSilentEffects();
        if (beforeFirstFrame) beforeFirstFrame();
    }
    void Start(const std::function<void()>& beforeFirstFrame = {}) {
        Build(beforeFirstFrame);
        ASSERT_TRUE(harness_.StepUntilStarted(200));
        Run(0.5f);
    }

    void Step(int frames = 1) { app_->Step(Frame, frames); }
    void Run(float seconds) { app_->RunFor(seconds); }
    void Back() { app_->Back(); }
    void Tap(const Node* node) {
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->ActiveInHierarchy()) << node->Path() << " is not shown";
        app_->Tap(HeadlessApp::CenterOf(*node));
    }

    static PlayerData& Data() { return *SaveManager::Data(); }
    AdsManager& Ads() { return *scene_.ads; }
    AdPlaceholderView& View() { return *scene_.adPlaceholder; }
    bool ToastShowing(const std::string& text) const {
        const Toast* toast = scene_.ui->toast;
        return toast->IsShowing() && toast->label->text == text;
    }
    bool Logged(LogLevel level, std::string_view line) const {
        for (const auto& [l, text] : log_) {
            if (l == level && text == line) return true;
        }
        return false;
    }
    int LoggedStartingWith(std::string_view start) const {
        int n = 0;
        for (const auto& entry : log_) n += entry.second.rfind(start, 0) == 0;
        return n;
    }

    std::vector<std::pair<LogLevel, std::string>> log_;
    std::shared_ptr<FakeProvider::Script> network_ = std::make_shared<FakeProvider::Script>();
    InterfaceHarness harness_;
    GameConfig& config_ = harness_.config;
    std::unique_ptr<HeadlessApp>& app_ = harness_.app;
    InterfaceScene& scene_ = harness_.scene;
};

}  // namespace Rimefold
