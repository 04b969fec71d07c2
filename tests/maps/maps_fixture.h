// The levels map's stage: the whole interface scene on the headless backend
// (540 × 960 unless a test asks otherwise), over a player record in a
// temporary data folder, with the shipped strings and art and a level pack
// the test may replace before Open(). Every effect the audio manager plays is
// recorded with its volume.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "ui/sfx.h"
#include "audio/sound_bank.h"
#include "backends/headless/headless_app.h"
#include "config/game_config.h"
#include "core/level_def.h"
#include "data/player_data.h"
#include "data/save_manager.h"
#include "engine/audio_source.h"
#include "engine/button.h"
#include "engine/node.h"
#include "engine/random.h"
#include "game/game_screen.h"
#include "loc/loc.h"
#include "platform/log.h"
#include "platform/prefs_store.h"
#include "scene/interface_scene.h"
#include "screens/home_screen.h"
#include "screens/levels_screen.h"
#include "testing/interface_harness.h"
#include "ui/ui_manager.h"

namespace Rimefold {

struct PlayedSound {
    Sfx sfx = Sfx::Click;
    float volume = 1.0f;
};

// `count` plain levels: an empty board with a score goal.
inline std::vector<Core::LevelDef> PlainLevels(int count) {
    std::vector<Core::LevelDef> levels(static_cast<size_t>(count));
    for (Core::LevelDef& l : levels) l.targetScore = 100;
    return levels;
}

class MapsTest : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    MapsTest()
        : harness_("maps", ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                   [this](LogLevel level, std::string_view line) {
                       if (level != LogLevel::Info) problems_.emplace_back(line);
                   }) {
        config_.tutorial = false;
    }

    // Writes a player who has won `won` levels (3 stars each unless `stars` says) with `coins`.
    void SeedPlayer(int won, int64_t coins = 0, std::vector<int> stars = {}) {
        PrefsStore store(folder_);
        SaveManager::UseStore(&store);
        SaveManager::Load();
        PlayerData& data = *SaveManager::Data();
        data.language = "en";
        data.stars.assign(static_cast<size_t>(won), 3);
        for (size_t i = 0; i < stars.size() && i < data.stars.size(); ++i) data.stars[i] = stars[i];
        data.coins = coins;
        SaveManager::Save();
        store.Flush();
        SaveManager::UseStore(nullptr);
    }

    // Builds the scene over the data folder and runs it to the home screen.
    void Open(int width = 540, int height = 960) {
        GameConfig::Use(config_);
        Random::Seed(5);
        harness_.Open(width, height);
        harness_.UseSilentEffects();
        harness_.UseSilentMusic();
        ui_ = scene_.ui;
        game_ = ui_->Screen<GameScreen>();
        map_ = ui_->Screen<LevelsScreen>();
        ASSERT_TRUE(harness_.StepUntilStarted(400, [this] { Step(); }));
        Run(0.5f);
        if (SaveManager::Data()->language.empty()) SaveManager::Data()->language = "en";
    }

    // The way a player gets there: the home screen's levels button.
    void OpenMap() {
        ASSERT_TRUE(Tap(ui_->Screen<HomeScreen>()->levelsButton->GetNode()));
        Run(0.6f);
        ASSERT_EQ(ui_->Current(), map_);
    }

    void Close() { harness_.Close(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            app_->Step(Frame);
            RecordSounds();
        }
    }
    void Run(float seconds) { Step(static_cast<int>(std::lround(seconds / Frame))); }

    // Taps the centre of an active node; false when it is not shown.
    bool Tap(const Node* node) {
        if (node == nullptr || !node->ActiveInHierarchy()) return false;
        app_->Tap(HeadlessApp::CenterOf(*node));
        RecordSounds();
        return true;
    }
    void Back() {
        app_->Back();
        RecordSounds();
    }
    // A finger moving by `move` screen pixels from the screen's centre.
    void Swipe(Vec2 move) {
        const Vec2 from{270, 480};
        app_->Drag(from, from + move, 8);
        RecordSounds();
    }

    PlayerData& Data() { return *SaveManager::Data(); }

    // Some music source is playing at a volume one can hear.
    bool MusicAudible() const {
        for (const AudioSource* s : {scene_.audio->musicA, scene_.audio->musicB}) {
            if (s != nullptr && s->IsPlaying() && s->Volume() > 0.01f) return true;
        }
        return false;
    }

    int Count(Sfx sfx) const {
        int n = 0;
        for (const PlayedSound& s : sounds_) n += s.sfx == sfx;
        return n;
    }
    const PlayedSound* Find(Sfx sfx) const {
        for (const PlayedSound& s : sounds_) {
            if (s.sfx == sfx) return &s;
        }
        return nullptr;
    }

    // Declared before the harness: its teardown still logs.
    std::vector<PlayedSound> sounds_;
    std::vector<std::string> problems_;
    InterfaceHarness harness_;
    std::filesystem::path& folder_ = harness_.folder;
    GameConfig& config_ = harness_.config;
    std::unique_ptr<PrefsStore>& store_ = harness_.store;
    std::unique_ptr<HeadlessApp>& app_ = harness_.app;
    InterfaceScene& scene_ = harness_.scene;
    UIManager* ui_ = nullptr;
    GameScreen* game_ = nullptr;
    LevelsScreen* map_ = nullptr;

private:
    void RecordSounds() {
        harness_.TakeStartedEffects([this](Sfx sfx, const AudioSource& voice) {
            sounds_.push_back({sfx, voice.Volume()});
        });
    }
};

}  // namespace Rimefold
