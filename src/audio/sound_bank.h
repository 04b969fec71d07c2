// SoundBank: owns every synthesised clip of the game and makes them off the main
// thread, so start-up never waits for the synthesiser.
//
// One worker makes the 21 effects first (tens of milliseconds), then the menu
// loop; a second makes the game loop (a few hundred milliseconds per loop).
// Finished clips wait until the main thread calls Collect(); only then are they
// reachable, so the audio thread never sees a clip being built. Until a clip
// has been collected its getter answers null, which plays as silence.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ui/sfx.h"
#include "audio/music_track.h"
#include "engine/audio_clip.h"

namespace Rimefold {

class SoundBank {
public:
    // Starts the workers at once.
    SoundBank();
    // Asks the workers to stop after the clip each is making and waits for them.
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // Main thread: takes over the clips finished since the last call; true when any arrived.
    bool Collect();
    // Blocks until the workers have finished everything, then collects (tools and tests).
    void CollectAll();
    bool IsComplete() const;

    // Null until collected; the bank keeps the clip alive as long as it lives.
    const AudioClip* Effect(Sfx s) const;
    const AudioClip* Music(MusicTrack track) const;

private:
    struct Finished {
        int32_t effect = -1;  // the Sfx value, or -1 for music
        MusicTrack track = MusicTrack::Menu;
        const char* name = "";
        std::unique_ptr<AudioClip> clip;  // null when the synthesis failed
        std::string error;                // why it failed
    };
    void MakeEffectsAndMenuMusic();
    void MakeGameMusic();
    void MakeMusic(MusicTrack track);
    void FinishWorker();
    void JoinWorkers();
    void Hand(Finished finished);

    std::array<std::unique_ptr<AudioClip>, SfxCount> effects_;
    std::array<std::unique_ptr<AudioClip>, 2> music_;

    mutable std::mutex mutex_;
    std::vector<Finished> finished_;  // made by a worker, not yet collected
    std::atomic<bool> stop_ = false;
    std::atomic<int32_t> workersLeft_ = 2;
    std::atomic<int64_t> workMilliseconds_ = 0;  // from construction until the last clip was made
    bool reported_ = false;                      // the synthesis time has been logged
    std::chrono::steady_clock::time_point start_;
    std::array<std::thread, 2> workers_;  // last: started once everything above exists
};

}  // namespace Rimefold
