// The whole interface scene on the headless backend at 1080 x 1920, over a
// player record in a temporary data folder, with the shipped configuration,
// strings and art. Every effect the audio manager plays and every pulse the
// vibrator receives is recorded; log lines are captured.
//
// Restart() closes the program (quitting moments included) and builds the
// scene anew over the same data folder, as a second run of the game would.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/haptics.h"
#include "engine/recording_vibrator.h"
#include "audio/sound_bank.h"
#include "backends/headless/headless_app.h"
#include "config/game_config.h"
#include "config/session_state_json.h"
#include "core/session_state.h"
#include "data/save_manager.h"
#include "engine/audio_clip.h"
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
#include "ui/tween_runner.h"
#include "ui/ui_manager.h"
#include "views/board_view.h"
#include "views/piece_view.h"
#include "views/tray_view.h"

namespace Rimefold {

struct PlayedSound {
    Sfx sfx = Sfx::Click;
    float pitch = 1.0f;
    float volume = 1.0f;
};

// A Classic game in progress as the record stores it: `layout`, these tray
// shapes (empty id: empty slot), `score` and `chain`.
inline std::string SavedClassic(std::string layout, const std::vector<std::string>& shapes, int32_t score = 0,
                                int32_t chain = 0) {
    Core::SessionState s;
    s.layout = std::move(layout);
    s.score = score;
    s.chain = chain;
    s.moves = 3;
    s.rng = "987654321";
    for (const std::string& id : shapes) {
        if (id.empty()) {
            s.tray.push_back(std::nullopt);
        } else {
            s.tray.push_back(Core::PieceState{id, 1});
        }
    }
    return SessionStateToJson(s);
}

class GameSceneTest : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    GameSceneTest() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("rimefold_game_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        Resources::SetRoot(RIMEFOLD_RESOURCES_DIR);
        Loc::SetTableSource(TableFromResources(RIMEFOLD_RESOURCES_DIR));
        config_ = GameConfig::LoadFrom(RIMEFOLD_RESOURCES_DIR);
        config_.tutorial = false;
        Log::SetSink([this](LogLevel level, std::string_view line) { log_.push_back({level, std::string(line)}); });
        vibrator_ = std::make_shared<RecordingVibrator::Device>();
        for (size_t i = 0; i < clips_.size(); ++i) {
            clips_[i] = std::make_unique<AudioClip>("sfx" + std::to_string(i), 1, std::vector<float>(4800, 0.0f));
        }
    }

    ~GameSceneTest() override {
        Close();
        Log::SetSink({});
        Haptics::UseVibrators({});
        GameConfig::Use(GameConfig{});
        Loc::SetTableSource(TableFromText("key,en\n"));
        std::filesystem::remove_all(folder_);
    }

    // Builds the scene over the data folder; no frame has run yet.
    void Build() {
        GameConfig::Use(config_);
        Random::Seed(11);
        store_ = std::make_unique<PrefsStore>(folder_);
        SaveManager::UseStore(store_.get());
        Haptics::UseVibrators([log = vibrator_] { return std::make_unique<RecordingVibrator>(log); });
        app_ = std::make_unique<HeadlessApp>(1080, 1920);
        scene_ = BuildInterfaceScene(app_->GetScene(), nullptr);
        for (size_t i = 0; i < clips_.size(); ++i) scene_.audio->effects[i] = clips_[i].get();
        lastVoice_ = 0;
        game_ = scene_.ui->Screen<GameScreen>();
    }

    // Builds the scene and runs it to the home screen.
    void Open() {
        Build();
        auto* controller = scene_.startup->GetComponent<GameController>();
        for (int i = 0; i < 200 && !controller->Started(); ++i) Step();
        ASSERT_TRUE(controller->Started());
        Run(0.5f);
        ASSERT_NE(game_, nullptr);
    }

    // Quits the program the way the platform does: quitting moments, then teardown.
    void Close() {
        if (!app_) return;
        app_->GetEngine().Shutdown();
        TweenRunner::Shutdown();
        app_.reset();
        SaveManager::UseStore(nullptr);
        store_.reset();
        game_ = nullptr;
    }

    void Restart() {
        Close();
        Open();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            app_->Step(Frame);
            RecordSounds();
        }
    }
    void Run(float seconds) { Step(static_cast<int>(seconds / Frame + 0.5f)); }

    PlayerData& Data() { return *SaveManager::Data(); }
    const Core::Session& Session() { return *game_->Session(); }

    // Starts a Classic game from a stored game in progress, through the home screen's button.
    void ResumeClassic(const std::string& saved) {
        Data().savedClassic = saved;
        ASSERT_TRUE(TapButton(scene_.ui->Screen<HomeScreen>()->classicButton));
        Run(0.6f);
        ASSERT_EQ(scene_.ui->Current(), game_);
    }

    bool TapButton(const Button* button) {
        if (button == nullptr || !button->GetNode()->ActiveInHierarchy()) return false;
        app_->Tap(HeadlessApp::CenterOf(*button->GetNode()));
        RecordSounds();
        return true;
    }

    // The screen point where a finger must let go for slot's piece to land at (row, col).
    Vec2 FingerFor(int slot, int row, int col) {
        Node* layer = game_->tray->dragLayer;
        const Vec2 cell = *layer->WorldToLocal(game_->board->CellWorld(row * 8 + col));
        const Vec2 finger = cell - game_->tray->PieceAt(slot)->Offset(0, 0) - Vec2{0.0f, TrayView::Lift()};
        return layer->LocalToScreen(finger);
    }

    // A real drag: press on the slot, glide over the board, release; then one more frame.
    void DragPiece(int slot, int row, int col) {
        const Vec2 from = HeadlessApp::CenterOf(*game_->tray->Slot(slot));
        const Vec2 to = FingerFor(slot, row, col);
        app_->Press(from);
        for (int i = 1; i <= 8; ++i) app_->MoveTo(from + (to - from) * (static_cast<float>(i) / 8.0f));
        RecordSounds();
        app_->Release(to);
        RecordSounds();
    }

    void TapAt(Vec2 screen) {
        app_->Tap(screen);
        RecordSounds();
    }
    void TapCell(int index) { TapAt(game_->board->CellWorld(index).XY()); }

    std::vector<Sfx> SoundNames() const {
        std::vector<Sfx> names;
        for (const PlayedSound& s : sounds_) names.push_back(s.sfx);
        return names;
    }
    bool Played(Sfx sfx) const { return FindSound(sfx) != nullptr; }
    const PlayedSound* FindSound(Sfx sfx) const {
        for (const PlayedSound& s : sounds_) {
            if (s.sfx == sfx) return &s;
        }
        return nullptr;
    }
    std::vector<HapticStrength> Vibrations() const {
        std::vector<HapticStrength> out;
        for (const HapticPulse& p : vibrator_->pulses) {
            for (size_t i = 0; i < HapticPulses.size(); ++i) {
                if (HapticPulses[i].milliseconds == p.milliseconds && HapticPulses[i].amplitude == p.amplitude) {
                    out.push_back(static_cast<HapticStrength>(i));
                }
            }
        }
        return out;
    }
    void ClearRecords() {
        sounds_.clear();
        vibrator_->pulses.clear();
        log_.clear();
    }
    bool Logged(LogLevel level, std::string_view line) const {
        for (const auto& [l, text] : log_) {
            if (l == level && text == line) return true;
        }
        return false;
    }
    std::vector<std::string> Problems() const {
        std::vector<std::string> out;
        for (const auto& [l, text] : log_) {
            if (l != LogLevel::Info) out.push_back(text);
        }
        return out;
    }

    std::filesystem::path folder_;
    GameConfig config_;
    std::unique_ptr<PrefsStore> store_;
    std::unique_ptr<HeadlessApp> app_;
    InterfaceScene scene_;
    GameScreen* game_ = nullptr;
    std::vector<PlayedSound> sounds_;
    std::vector<std::pair<LogLevel, std::string>> log_;
    std::shared_ptr<RecordingVibrator::Device> vibrator_;

private:
    // The voices the audio manager started since the last look, in the order it took them.
    void RecordSounds() {
        AudioManager* audio = scene_.audio;
        if (audio == nullptr || audio->voices[0] == nullptr) return;
        while (lastVoice_ != audio->nextVoice) {
            const AudioSource* voice = audio->voices[static_cast<size_t>(lastVoice_)];
            for (size_t i = 0; i < clips_.size(); ++i) {
                if (voice->Clip() == clips_[i].get()) {
                    sounds_.push_back({static_cast<Sfx>(i), voice->Pitch(), voice->Volume()});
                }
            }
            lastVoice_ = (lastVoice_ + 1) % AudioManager::VoiceCount;
        }
    }

    std::array<std::unique_ptr<AudioClip>, SfxCount> clips_;
    int32_t lastVoice_ = 0;
};

}  // namespace Rimefold
