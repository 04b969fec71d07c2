// The game's real interface scene on the headless backend, over a player
// record in a temporary data folder, with the shipped strings, art and
// configuration. Test fixtures and benchmarks build on it and keep what is
// their own (what they record, the options they change, the seed).
//
// The harness points the process-wide services (resources, strings, log sink,
// save store) at itself; only one may live at a time.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "ui/sfx.h"
#include "backends/headless/headless_app.h"
#include "config/game_config.h"
#include "engine/audio_clip.h"
#include "platform/log.h"
#include "platform/prefs_store.h"
#include "scene/interface_scene.h"

namespace Rimefold {

class AudioSource;

class InterfaceHarness {
public:
    // The data folder is <temp>/rimefold_<name>_<pid>, or ..._<pid>_<test> when
    // `test` is given; it is emptied now and removed with the harness. Log
    // lines go to `sink` (empty: the platform log) until the harness is gone.
    InterfaceHarness(std::string_view name, std::string_view test, LogSink sink);
    // Close(), then puts the log, the configuration and the strings back and removes the folder.
    ~InterfaceHarness();
    InterfaceHarness(const InterfaceHarness&) = delete;
    InterfaceHarness& operator=(const InterfaceHarness&) = delete;

    // A store over the data folder, installed as the save manager's store.
    void OpenStore();
    // The scene on a headless screen of this size; no frame has run yet.
    // Uses the configuration and the store already installed.
    void BuildScene(int width, int height);
    // OpenStore() and BuildScene().
    void Open(int width, int height);
    // Runs frames (`step`, or one frame of HeadlessApp::FrameSeconds when empty)
    // until the start-up object reports Started, at most `frameLimit`; true once started.
    bool StepUntilStarted(int frameLimit, const std::function<void()>& step = {});
    // A benchmark's stage: installs the configuration with the tutorial off,
    // seeds the engine's random source, opens the scene and runs the start-up;
    // throws when it never starts.
    void OpenStarted(int width, int height);
    // Quits the way the platform does (quitting moments, then teardown) when a
    // scene is built, then uninstalls and drops the store. Safe to call again.
    void Close();

    // Silent stand-ins the audio manager can play, so that tests can tell which
    // effect a voice took. Install after BuildScene().
    void UseSilentEffects();
    void UseSilentEffect(Sfx sfx);
    void UseSilentMusic();
    const AudioClip* SilentEffect(Sfx sfx) const { return effects_[static_cast<size_t>(sfx)].get(); }
    // Hands over, in the order the audio manager took them, the voices it started
    // since the last call (or since BuildScene()) that play one of the silent effects.
    void TakeStartedEffects(const std::function<void(Sfx, const AudioSource&)>& take);
    const AudioClip& MenuMusic() const { return menuMusic_; }
    const AudioClip& GameMusic() const { return gameMusic_; }

    std::filesystem::path folder;
    // The shipped configuration as loaded; BuildScene() does not install it, the owner does.
    GameConfig config;
    std::unique_ptr<PrefsStore> store;
    std::unique_ptr<HeadlessApp> app;  // null until BuildScene(), again after Close()
    InterfaceScene scene;

private:
    std::array<std::unique_ptr<AudioClip>, SfxCount> effects_;
    AudioClip menuMusic_;
    AudioClip gameMusic_;
    int32_t nextVoice_ = 0;  // the first voice TakeStartedEffects() has not looked at
};

}  // namespace Rimefold
