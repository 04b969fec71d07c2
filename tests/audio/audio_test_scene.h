// An engine on the headless backend (it draws nothing), an audio manager on its own node,
// a player record in a fresh temporary store, and small stand-in clips, so a test
// can play sounds, step frames with chosen times and read back every source.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "backends/headless/headless_backend.h"
#include "config/game_config.h"
#include "data/save_manager.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "platform/prefs_store.h"
#include "ui/tween_runner.h"

namespace Rimefold {

class AudioSceneTest : public ::testing::Test {
protected:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("rimefold_audio_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        GameConfig::Use(GameConfig{});
        store_ = std::make_unique<PrefsStore>(folder_);
        SaveManager::UseStore(store_.get());
        SaveManager::Load();

        engine_ = std::make_unique<Engine>(backend_);
        managerNode_ = engine_->GetScene().CreateRoot("Audio");
        manager_ = managerNode_->AddComponent<AudioManager>();
        manager_->menuMusic = &menu_;
        manager_->gameMusic = &game_;
        engine_->GetScene().Wake();
    }

    void TearDown() override {
        TweenRunner::Shutdown();
        engine_.reset();
        SaveManager::UseStore(nullptr);
        std::filesystem::remove_all(folder_);
    }

    // Runs frames of 1/60 s until `seconds` more have passed.
    void Run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / FrameSeconds));
        for (int i = 0; i < frames; ++i) engine_->Frame(FrameSeconds);
    }

    static AudioClip MakeClip(const std::string& name, size_t frames) {
        return AudioClip(name, 1, std::vector<float>(frames, 0.0f));
    }

    PlayerData& Settings() { return *SaveManager::Data(); }

    HeadlessBackend backend_;
    std::filesystem::path folder_;
    std::unique_ptr<PrefsStore> store_;
    std::unique_ptr<Engine> engine_;
    Node* managerNode_ = nullptr;
    AudioManager* manager_ = nullptr;
    AudioClip menu_ = MakeClip("menu", 48000 * 4);
    AudioClip game_ = MakeClip("game", 48000 * 4);
};

}  // namespace Rimefold
