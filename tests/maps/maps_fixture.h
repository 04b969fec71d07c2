// The levels map's stage: the whole interface scene on the headless backend
// (540 × 960 unless a test asks otherwise), over a player record in a
// temporary data folder, with the shipped strings and art and a level pack
// the test may replace before Open(). Every effect the audio manager plays is
// recorded with its volume.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/sfx.h"
#include "audio/sound_bank.h"
#include "backends/headless/headless_app.h"
#include "config/game_config.h"
#include "core/level_def.h"
#include "data/player_data.h"
#include "data/save_manager.h"
#include "engine/audio_clip.h"
#include "engine/audio_source.h"
#include "engine/button.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "game/game_controller.h"
#include "game/game_screen.h"
#include "loc/loc.h"
#include "loc/table_source.h"
#include "platform/log.h"
#include "platform/prefs_store.h"
#include "scene/interface_scene.h"
#include "screens/home_screen.h"
#include "screens/levels_screen.h"
#include "ui/tween_runner.h"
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

    MapsTest() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("rimefold_maps_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        Resources::SetRoot(RIMEFOLD_RESOURCES_DIR);
        Loc::SetTableSource(TableFromResources(RIMEFOLD_RESOURCES_DIR));
        config_ = GameConfig::LoadFrom(RIMEFOLD_RESOURCES_DIR);
        config_.tutorial = false;
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level != LogLevel::Info) problems_.emplace_back(line);
        });
        for (size_t i = 0; i < clips_.size(); ++i) {
            clips_[i] = std::make_unique<AudioClip>("sfx" + std::to_string(i), 1, std::vector<float>(4800, 0.0f));
        }
    }

    ~MapsTest() override {
        Close();
        Log::SetSink({});
        GameConfig::Use(GameConfig{});
        Loc::SetTableSource(TableFromText("key,en\n"));
        std::filesystem::remove_all(folder_);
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
        store_ = std::make_unique<PrefsStore>(folder_);
        SaveManager::UseStore(store_.get());
        app_ = std::make_unique<HeadlessApp>(width, height);
        scene_ = BuildInterfaceScene(app_->GetScene(), nullptr);
        for (size_t i = 0; i < clips_.size(); ++i) scene_.audio->effects[i] = clips_[i].get();
        scene_.audio->menuMusic = &menuMusic_;
        scene_.audio->gameMusic = &gameMusic_;
        lastVoice_ = 0;
        ui_ = scene_.ui;
        game_ = ui_->Screen<GameScreen>();
        map_ = ui_->Screen<LevelsScreen>();
        auto* controller = scene_.startup->GetComponent<GameController>();
        for (int i = 0; i < 400 && !controller->Started(); ++i) Step();
        ASSERT_TRUE(controller->Started());
        Run(0.5f);
        if (SaveManager::Data()->language.empty()) SaveManager::Data()->language = "en";
    }

    // The way a player gets there: the home screen's levels button.
    void OpenMap() {
        ASSERT_TRUE(Tap(ui_->Screen<HomeScreen>()->levelsButton->GetNode()));
        Run(0.6f);
        ASSERT_EQ(ui_->Current(), map_);
    }

    void Close() {
        if (!app_) return;
        app_->GetEngine().Shutdown();
        TweenRunner::Shutdown();
        app_.reset();
        SaveManager::UseStore(nullptr);
        store_.reset();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            app_->Step(Frame);
            RecordSounds();
        }
    }
    void Run(float seconds) { Step(static_cast<int>(seconds / Frame + 0.5f)); }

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

    std::filesystem::path folder_;
    GameConfig config_;
    std::unique_ptr<PrefsStore> store_;
    std::unique_ptr<HeadlessApp> app_;
    InterfaceScene scene_;
    UIManager* ui_ = nullptr;
    GameScreen* game_ = nullptr;
    LevelsScreen* map_ = nullptr;
    std::vector<PlayedSound> sounds_;
    std::vector<std::string> problems_;

private:
    void RecordSounds() {
        AudioManager* audio = scene_.audio;
        if (audio == nullptr || audio->voices[0] == nullptr) return;
        while (lastVoice_ != audio->nextVoice) {
            const AudioSource* voice = audio->voices[static_cast<size_t>(lastVoice_)];
            for (size_t i = 0; i < clips_.size(); ++i) {
                if (voice->Clip() == clips_[i].get()) sounds_.push_back({static_cast<Sfx>(i), voice->Volume()});
            }
            lastVoice_ = (lastVoice_ + 1) % AudioManager::VoiceCount;
        }
    }

    std::array<std::unique_ptr<AudioClip>, SfxCount> clips_;
    AudioClip menuMusic_{"menu", 1, std::vector<float>(48000, 0.0f)};
    AudioClip gameMusic_{"game", 1, std::vector<float>(48000, 0.0f)};
    int lastVoice_ = 0;
};

}  // namespace Rimefold
