// The coin loop's stage: the whole interface scene on the headless backend
// (540 × 960 unless a test asks otherwise) over a player record in a temporary
// data folder, with the shipped strings, art and configuration, on a clock the
// test sets by hand in local time. Effects the audio manager plays are
// recorded; warnings and errors are collected.
//
// Restart() quits the program the way the platform does and builds the scene
// anew over the same data folder, as the next run of the game would.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "ui/sfx.h"
#include "backends/headless/headless_app.h"
#include "config/game_config.h"
#include "data/game_clock.h"
#include "data/player_data.h"
#include "data/save_manager.h"
#include "data/wallet.h"
#include "engine/application.h"
#include "engine/audio_source.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/random.h"
#include "loc/loc.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/prefs_store.h"
#include "platform/ticks.h"
#include "scene/interface_scene.h"
#include "screens/home_screen.h"
#include "screens/navigator.h"
#include "testing/hand_clock.h"
#include "testing/interface_harness.h"
#include "ui/ui_manager.h"

namespace Rimefold {

class CoinLoopTest : public ::testing::Test {
public:
    static constexpr int64_t FirstDay = 739'000;  // a local day number in 2024

protected:
    static constexpr float Frame = 1.0f / 60.0f;

    CoinLoopTest()
        : harness_("coin", ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                   [this](LogLevel level, std::string_view line) {
                       if (level != LogLevel::Info) problems_.emplace_back(line);
                   }) {
        config_.tutorial = false;
        Clock::Install(&clock_);
        SetLocalTime(FirstDay, 10, 0, 0);
    }

    ~CoinLoopTest() override {
        harness_.Close();
        Clock::Install(nullptr);
    }

    // The device clock shows this local date and time.
    void SetLocalTime(int64_t day, int hours, int minutes, int seconds) {
        clock_.utc = day * Ticks::PerDay + hours * Ticks::PerHour + minutes * Ticks::PerMinute +
                     seconds * Ticks::PerSecond - clock_.offset;
    }
    void AdvanceClock(int64_t seconds) { clock_.utc += seconds * Ticks::PerSecond; }

    // Writes the player record the next Open() starts with: a new English-speaking
    // player with `coins`, changed further by `change`.
    void Seed(int64_t coins, const std::function<void(PlayerData&)>& change = {}) {
        GameConfig::Use(config_);
        GameClock::Reset();
        PrefsStore store(harness_.folder);
        SaveManager::UseStore(&store);
        SaveManager::Load();
        PlayerData& data = *SaveManager::Data();
        data.language = "en";
        data.coins = coins;
        if (change) change(data);
        SaveManager::Save();
        SaveManager::UseStore(nullptr);
    }

    // Builds the scene over the data folder and runs it to the home screen.
    void Open(int width = 540, int height = 960) {
        width_ = width;
        height_ = height;
        GameConfig::Use(config_);
        GameClock::Reset();  // a new run
        Application::Reset();
        HomeScreen::noticeShown = false;
        Random::Seed(7);
        harness_.Open(width, height);
        harness_.UseSilentEffects();
        harness_.UseSilentMusic();
        ui_ = scene_.ui;
        ASSERT_TRUE(harness_.StepUntilStarted(400, [this] { Step(); }));
        Run(0.6f);
    }

    void Restart() {
        harness_.Close();
        sounds_.clear();
        Open(width_, height_);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            app_->Step(Frame);
            RecordSounds();
        }
    }
    void Run(float seconds) { Step(static_cast<int>(std::lround(seconds / Frame))); }

    // Taps the centre of a shown node; false when it is not shown.
    [[nodiscard]] bool Tap(const Node* node) {
        if (node == nullptr || !node->ActiveInHierarchy()) return false;
        app_->Tap(HeadlessApp::CenterOf(*node));
        RecordSounds();
        return true;
    }
    [[nodiscard]] bool Tap(const Button* button) { return button != nullptr && Tap(button->GetNode()); }
    void Back() {
        app_->Back();
        RecordSounds();
    }

    static bool Shown(const Node* node) { return node != nullptr && node->ActiveInHierarchy(); }
    static PlayerData& Data() { return *SaveManager::Data(); }
    HomeScreen* Home() const { return ui_->Screen<HomeScreen>(); }
    template <typename T>
    T* Popup() const {
        return ui_->Get<T>();
    }
    // The popup on top of the stack, or null.
    UIPopup* Top() const { return ui_->OpenStack().empty() ? nullptr : ui_->OpenStack().back(); }

    int Count(Sfx sfx) const {
        int n = 0;
        for (const Sfx s : sounds_) n += s == sfx;
        return n;
    }

    // Declared before the harness: its teardown still logs.
    std::vector<Sfx> sounds_;
    std::vector<std::string> problems_;
    const std::vector<std::string>& Problems() const { return problems_; }
    Testing::HandClock clock_{0, 2 * Ticks::PerHour};  // local time runs two hours ahead of UTC
    InterfaceHarness harness_;
    GameConfig& config_ = harness_.config;
    std::unique_ptr<HeadlessApp>& app_ = harness_.app;
    InterfaceScene& scene_ = harness_.scene;
    UIManager* ui_ = nullptr;

private:
    void RecordSounds() {
        harness_.TakeStartedEffects([this](Sfx sfx, const AudioSource&) { sounds_.push_back(sfx); });
    }

    int width_ = 540;
    int height_ = 960;
};

}  // namespace Rimefold
