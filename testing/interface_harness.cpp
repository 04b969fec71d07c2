/*
 * Stages the real interface scene for tests and benchmarks, with the process-wide services pointed
 * at a private folder and the shipped resources. OpenStore() comes before BuildScene(), because
 * the scene is built on whatever store and configuration are installed at that moment. Close()
 * then takes the scene down before the store, and the destructor runs it before putting the
 * services back. Silent clips owned here double as markers: a voice's clip pointer tells which
 * effect it plays.
 */
#include "testing/interface_harness.h"

#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/sound_bank.h"
#include "data/save_manager.h"
#include "engine/audio_source.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "game/game_controller.h"
#include "loc/loc.h"
#include "loc/table_source.h"
#include "ui/tween_runner.h"

namespace Rimefold {
namespace {

std::filesystem::path DataFolder(std::string_view name, std::string_view test) {
    std::string leaf = "rimefold_" + std::string(name) + "_" + std::to_string(::getpid());
    if (!test.empty()) leaf += "_" + std::string(test);
    // Parameterised test names hold "/": one folder per test, not a nested one left behind.
    std::replace(leaf.begin(), leaf.end(), '/', '_');
    return std::filesystem::temp_directory_path() / leaf;
}

}  // namespace

InterfaceHarness::InterfaceHarness(std::string_view name, std::string_view test, LogSink sink)
    : folder(DataFolder(name, test)),
      menuMusic_("menu", 1, std::vector<float>(48000, 0.0f)),
      gameMusic_("game", 1, std::vector<float>(48000, 0.0f)) {
    // A process id can come round again, so a folder left by a killed run is cleared first; a
    // missing folder is no error.
    std::filesystem::remove_all(folder);
    Log::SetSink(std::move(sink));
    Resources::SetRoot(RIMEFOLD_RESOURCES_DIR);
    Loc::SetTableSource(TableFromResources(RIMEFOLD_RESOURCES_DIR));
    config = GameConfig::LoadFrom(RIMEFOLD_RESOURCES_DIR);
    for (size_t i = 0; i < effects_.size(); ++i) {
        effects_[i] = std::make_unique<AudioClip>("sfx" + std::to_string(i), 1, std::vector<float>(4800, 0.0f));
    }
}

InterfaceHarness::~InterfaceHarness() {
    Close();
    Log::SetSink({});
    GameConfig::Use(GameConfig{});
    Loc::SetTableSource(TableFromText("key,en\n"));
    std::filesystem::remove_all(folder);
}

void InterfaceHarness::OpenStore() {
    store = std::make_unique<PrefsStore>(folder);
    SaveManager::UseStore(store.get());
}

void InterfaceHarness::BuildScene(int width, int height) {
    app = std::make_unique<HeadlessApp>(width, height);
    scene = BuildInterfaceScene(app->GetScene(), nullptr);
    // The position refers to the voices of the scene just built, so one kept from an earlier scene
    // would be meaningless.
    nextVoice_ = 0;
}

void InterfaceHarness::Open(int width, int height) {
    OpenStore();
    BuildScene(width, height);
}

bool InterfaceHarness::StepUntilStarted(int frameLimit, const std::function<void()>& step) {
    const auto* controller = scene.startup->GetComponent<GameController>();
    // The check comes before the step, so a scene that has started runs no extra frame and a limit
    // of 0 just reports the state.
    for (int i = 0; i < frameLimit && !controller->Started(); ++i) {
        if (step) {
            step();
        } else {
            app->Step();
        }
    }
    return controller->Started();
}

void InterfaceHarness::OpenStarted(int width, int height) {
    config.tutorial = false;
    GameConfig::Use(config);
    Random::Seed(5);
    Open(width, height);
    if (!StepUntilStarted(600)) throw std::runtime_error("the interface scene never started");
}

void InterfaceHarness::Close() {
    if (app) {
        // Shutdown runs while the store is still installed, so whatever saves on quitting still
        // has it.
        app->GetEngine().Shutdown();
        TweenRunner::Shutdown();
        app.reset();
    }
    if (store) {
        SaveManager::UseStore(nullptr);
        store.reset();
    }
}

void InterfaceHarness::UseSilentEffects() {
    for (size_t i = 0; i < effects_.size(); ++i) scene.audio->effects[i] = effects_[i].get();
}

void InterfaceHarness::UseSilentEffect(Sfx sfx) {
    scene.audio->effects[static_cast<size_t>(sfx)] = SilentEffect(sfx);
}

void InterfaceHarness::TakeStartedEffects(const std::function<void(Sfx, const AudioSource&)>& take) {
    const AudioManager* audio = scene.audio;
    if (audio == nullptr || audio->voices[0] == nullptr) return;
    // Voices are a ring: the walk goes from the last position to the manager's own, wrapping to 0
    // after VoiceCount - 1. Equal positions mean nothing started, so collect before a full round
    // of voices has gone by.
    while (nextVoice_ != audio->nextVoice) {
        const AudioSource* voice = audio->voices[static_cast<size_t>(nextVoice_)];
        for (size_t i = 0; i < effects_.size(); ++i) {
            if (voice->Clip() == effects_[i].get()) take(static_cast<Sfx>(i), *voice);
        }
        nextVoice_ = (nextVoice_ + 1) % AudioManager::VoiceCount;
    }
}

void InterfaceHarness::UseSilentMusic() {
    scene.audio->menuMusic = &menuMusic_;
    scene.audio->gameMusic = &gameMusic_;
}

}  // namespace Rimefold
