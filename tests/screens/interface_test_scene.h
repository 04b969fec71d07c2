// The screens' tests' stage: the game's real interface scene on the headless
// backend, over a fresh data folder, with the shipped strings. Tests seed the
// player record before Start(), then drive the scene with frames, taps and
// the back key and read back labels, popups, coins, sounds and opened URLs.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/sound_bank.h"
#include "backends/headless/headless_app.h"
#include "config/game_config.h"
#include "data/player_data.h"
#include "data/save_manager.h"
#include "engine/application.h"
#include "engine/audio_clip.h"
#include "engine/audio_source.h"
#include "engine/label.h"
#include "engine/node.h"
#include "platform/culture.h"
#include "platform/prefs_store.h"
#include "scene/interface_scene.h"
#include "screens/home_screen.h"
#include "testing/interface_harness.h"
#include "ui/ui_feedback.h"
#include "ui/ui_manager.h"

namespace Rimefold {

class InterfaceTest : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    InterfaceTest() : harness_("screens", ::testing::UnitTest::GetInstance()->current_test_info()->name(), {}) {}

    void SetUp() override {
        GameConfig::Use(harness_.config);
        Application::Reset();
        HomeScreen::noticeShown = false;
        harness_.OpenStore();
        SaveManager::Load();
        Culture::SetPreferredLanguages({"en-US"});
        Data().language = "en";
        SaveManager::Save();
    }

    void TearDown() override {
        harness_.Close();
        UIFeedback::Install({}, {});
    }

    static PlayerData& Data() { return *SaveManager::Data(); }

    // Writes the record as it stands, so the start-up loads it back. SetUp
    // saves a new English-speaking player; call after changing Data().
    static void SaveRecord() { SaveManager::Save(); }
    // The next start finds a damaged save: with a valid earlier copy (restored) or none (reset).
    void DamageSave(bool keepCopy) {
        SaveManager::Save();
        if (keepCopy) store_->SetString(SaveManager::BrokenKey, store_->GetString(SaveManager::Key));
        store_->SetString(SaveManager::Key, "not a save");
        store_->Flush();
    }

    // Builds the scene and runs the start-up until the home screen has faded in.
    void Start() {
        Build();
        RunUntil([this] { return dynamic_cast<HomeScreen*>(ui_->Current()) != nullptr; }, 3.0f);
        Run(0.5f);
    }
    // Builds the scene without running a frame.
    void Build() {
        harness_.BuildScene(540, 960);
        ui_ = scene_.ui;
        // Only the effects the screens' outcomes play have clips, so no other
        // sound takes one of the 12 voices that Plays() reads.
        for (const Sfx s : {Sfx::Coins, Sfx::Star, Sfx::Reward, Sfx::Error}) harness_.UseSilentEffect(s);
        harness_.UseSilentMusic();
    }

    void Step(int frames = 1) { app_->Step(Frame, frames); }
    void Run(float seconds) { app_->RunFor(seconds); }
    void RunUntil(const std::function<bool()>& done, float limitSeconds) {
        for (float t = 0; t < limitSeconds && !done(); t += Frame) Step();
        ASSERT_TRUE(done()) << "gave up after " << limitSeconds << " s";
    }
    void Tap(const Node* node) {
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->ActiveInHierarchy()) << node->Path() << " is not shown";
        app_->Tap(HeadlessApp::CenterOf(*node));
    }
    void Back() { app_->Back(); }

    template <typename T>
    T* Popup() const {
        return ui_->Get<T>();
    }
    HomeScreen* Home() const { return ui_->Screen<HomeScreen>(); }
    static bool Shown(const Node* node) { return node != nullptr && node->ActiveInHierarchy(); }
    const std::vector<std::string>& OpenedUrls() { return app_->Backend().OpenedUrls(); }

    // How many times this effect has played (up to 12: each play takes the next voice).
    int Plays(Sfx s) const {
        int n = 0;
        for (const AudioSource* voice : scene_.audio->voices) n += voice->Clip() == harness_.SilentEffect(s);
        return n;
    }
    std::vector<float> PitchesOf(Sfx s) const {
        std::vector<float> pitches;
        for (const AudioSource* voice : scene_.audio->voices) {
            if (voice->Clip() == harness_.SilentEffect(s)) pitches.push_back(voice->Pitch());
        }
        return pitches;
    }

    InterfaceHarness harness_;
    std::unique_ptr<PrefsStore>& store_ = harness_.store;
    std::unique_ptr<HeadlessApp>& app_ = harness_.app;
    InterfaceScene& scene_ = harness_.scene;
    UIManager* ui_ = nullptr;
    const AudioClip& menuMusic_ = harness_.MenuMusic();
};

}  // namespace Rimefold
