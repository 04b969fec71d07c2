// The whole interface scene on the headless backend at 1080 x 1920, over a
// player record in a temporary data folder, with the shipped configuration,
// strings and art. Every effect the audio manager plays and every pulse the
// vibrator receives is recorded; log lines are captured.
//
// Restart() closes the program (quitting moments included) and builds the
// scene anew over the same data folder, as a second run of the game would.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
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
#include "engine/button.h"
#include "engine/node.h"
#include "engine/random.h"
#include "game/game_controller.h"
#include "game/game_screen.h"
#include "loc/loc.h"
#include "platform/log.h"
#include "platform/prefs_store.h"
#include "scene/interface_scene.h"
#include "screens/home_screen.h"
#include "testing/interface_harness.h"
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

    GameSceneTest()
        : harness_("game", ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                   [this](LogLevel level, std::string_view line) { log_.push_back({level, std::string(line)}); }) {
        config_.tutorial = false;
    }

    ~GameSceneTest() override {
        Close();
        Haptics::UseVibrators({});
    }

    // Builds the scene over the data folder; no frame has run yet.
    void Build() {
        GameConfig::Use(config_);
        Random::Seed(11);
        harness_.OpenStore();
        Haptics::UseVibrators([log = vibrator_] { return std::make_unique<RecordingVibrator>(log); });
        harness_.BuildScene(1080, 1920);
        harness_.UseSilentEffects();
        game_ = scene_.ui->Screen<GameScreen>();
    }

    // Builds the scene and runs it to the home screen.
    void Open() {
        Build();
        ASSERT_TRUE(harness_.StepUntilStarted(200, [this] { Step(); }));
        Run(0.5f);
        ASSERT_NE(game_, nullptr);
    }

    // Quits the program the way the platform does: quitting moments, then teardown.
    void Close() {
        harness_.Close();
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
    void Run(float seconds) { Step(static_cast<int>(std::lround(seconds / Frame))); }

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

    // Declared before the harness: its teardown still logs and records.
    std::vector<PlayedSound> sounds_;
    std::vector<std::pair<LogLevel, std::string>> log_;
    std::shared_ptr<RecordingVibrator::Device> vibrator_ = std::make_shared<RecordingVibrator::Device>();
    InterfaceHarness harness_;
    std::filesystem::path& folder_ = harness_.folder;
    GameConfig& config_ = harness_.config;
    std::unique_ptr<PrefsStore>& store_ = harness_.store;
    std::unique_ptr<HeadlessApp>& app_ = harness_.app;
    InterfaceScene& scene_ = harness_.scene;
    GameScreen* game_ = nullptr;

private:
    // The voices the audio manager started since the last look, in the order it took them.
    void RecordSounds() {
        harness_.TakeStartedEffects([this](Sfx sfx, const AudioSource& voice) {
            sounds_.push_back({sfx, voice.Pitch(), voice.Volume()});
        });
    }
};

}  // namespace Rimefold
