// SoundBank: owns every synthesised clip of the game and makes them without
// ever holding up a frame.
//
// The work comes in one order (the 21 effects, tens of milliseconds; then the
// menu loop, which the home screen asks for first; then the game loop) and in
// steps of a few milliseconds. Where the build or the platform has threads, one
// low-priority worker runs the steps; without threads the main thread runs steps
// for up to SliceBudget in each Collect(), between frames, and in a browser on a
// timer of its own as well, so that a resting screen asks for no frames meanwhile.
//
// With the loops' levels shipped by the build (loop_levels.h: the browser, where
// a whole loop cannot be made before the home screen) a loop plays as it is made:
// it is handed over once its first HandOverSeconds are made and kept Lookahead
// ahead of where it is heard (FollowPlayHeads); the menu loop first, then the effects, then
// the game loop's start. The rest of both loops is made after BackgroundAfter, at
// a gentle pace, and kept for later runs.
//
// Finished clips wait until the main thread calls Collect(); only then are they
// reachable, so the audio thread never sees a clip being built. Until a clip
// has been collected its getter answers null, which plays as silence. With a
// data folder, effects and loops made once are kept there (MusicCache) and
// mapped on later starts instead of made again; without one, a ClipStore (the
// browser's storage) may keep them.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/clip_store.h"
#include "audio/loop_levels.h"
#include "audio/music_track.h"
#include "audio/synth/music_synth.h"
#include "engine/audio_clip.h"
#include "ui/sfx.h"

namespace Rimefold {

class ContentCheck;
class MusicCache;

enum class SynthesisMode {
    Thread,  // a background worker
    Slices,  // steps on the main thread, inside Collect()
};

// The folder beside the program where the build puts the clips it has made once
// (rimefold-sounds --store), so that not even a first start makes them.
std::filesystem::path ShippedSoundsFolder();

// Slices when the build has no threads (CMake option RIMEFOLD_THREADS=OFF), else a thread.
SynthesisMode DefaultSynthesisMode();

class SoundBank {
public:
    // The main thread's share of each Collect() in slices mode.
    static constexpr std::chrono::microseconds SliceBudget{4000};
    // The longest effect kept in the data folder: 10 seconds (they last up to 2).
    static constexpr size_t MostEffectSamples = 10 * static_cast<size_t>(AudioClip::SampleRate);
    // How long the work waits for a store that has not answered before it makes every clip.
    static constexpr std::chrono::milliseconds StoreWait{3000};
    // A loop made as it plays: how far it is made ahead of where it is heard, and when
    // what nobody hears yet is made.
    static constexpr double LookaheadSeconds = 4;
    static constexpr double HandOverSeconds = 1.5;  // made before it may start
    // The main thread's share while the menu loop cannot start yet: the home screen asks for it.
    static constexpr std::chrono::microseconds UrgentSliceBudget{12000};
    static constexpr std::chrono::seconds BackgroundAfter{15};

    // Starts the work at once. A thread that cannot be started (a platform
    // without threads) falls back to slices.
    // With the player's `dataFolder`, the music loops are made through scratch
    // files there and kept in its "music" folder for later runs (see
    // MusicCache), mapped, so that only the part that plays stays in memory; so
    // are the effects. `shippedFolder`: where the build put the clips it made
    // (ShippedSoundsFolder), read first, or the loops' levels; empty for none. `store`: where clips are
    // kept without a data folder; the work waits for its answer, up to StoreWait.
    explicit SoundBank(SynthesisMode mode = DefaultSynthesisMode(), std::filesystem::path dataFolder = {},
                       const std::filesystem::path& shippedFolder = {}, std::unique_ptr<ClipStore> store = nullptr);
    // Asks the worker to stop after its current step and waits for it.
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    SynthesisMode Mode() const { return mode_; }
    // The work is done in Collect(), so frames must keep coming until it is complete.
    bool NeedsFrames() const;
    // Where a loop made as it plays is heard: the seconds into `clip` of the furthest
    // source playing it, or below 0 when none does. Main thread.
    void FollowPlayHeads(std::function<double(const AudioClip& clip)> heardAt);

    // Main thread, once a frame: in slices mode first makes clips for up to
    // SliceBudget; then takes over the clips finished since the last call.
    // True when any arrived.
    bool Collect();
    // Makes or waits for everything that is left, then collects (tools and tests).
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
        std::string error;                // why it failed, or with a clip, why it was made another way
    };
    // One step of the work; false once nothing is left. Run by one thread at a time.
    // `paced`: a loop made as it plays goes no further than is due, and idle_ tells when
    // nothing is.
    bool StepWork(bool paced = false);
    // Steps for up to SliceBudget; how long until the next slice is due.
    std::chrono::milliseconds RunSlice();
    void MakeNextEffect();
    // A loop made as it plays.
    struct Stream;
    bool StepStreams(bool paced);
    void BeginStream(MusicTrack track);
    void StepStream(MusicTrack track);
    bool Due(MusicTrack track) const;
    // The menu loop cannot start yet, or a loop heard is close to running out.
    bool Urgent() const;
#if defined(__EMSCRIPTEN__)
    void ScheduleSlice(std::chrono::milliseconds after);
#endif
    std::unique_ptr<AudioClip> MakeEffect(Sfx s);
    // The clip kept in the store under `name`, when it can be trusted.
    std::optional<std::vector<int16_t>> TakeKept(const std::string& name, size_t least, size_t most);
    // The store has not answered yet, and may still.
    bool WaitingForStore() const;
    void StepMusic(MusicTrack track);
    void Hand(Finished finished);
    void Work();
    void FinishWork();
    void JoinWorker();

    std::array<std::unique_ptr<AudioClip>, SfxCount> effects_;
    std::array<std::unique_ptr<AudioClip>, 2> music_;

    // The work's own state, touched only by whoever runs StepWork.
    int32_t nextItem_ = 0;                           // effects by Sfx value, then the menu loop, then the game loop
    std::optional<LoopRenderer> renderer_;           // the loop being made
    std::optional<std::vector<int16_t>> quantised_;  // its 16-bit samples so far, once made in memory
    std::unique_ptr<ContentCheck> quantisedCheck_;   // their check so far, for the store
    // Set when a scratch file failed (a full disk): loops are made in memory from then on.
    std::string inMemoryBecause_;
    ShippedLoopLevels levels_;  // both known: the loops are made as they play
    std::array<std::unique_ptr<Stream>, 2> streams_;
    std::array<bool, 2> loopBegun_{}, loopDone_{};
    std::function<double(const AudioClip&)> heardAt_;
    bool idle_ = false;        // paced, nothing was due
    bool background_ = false;  // the last step made what nobody hears yet
#if defined(__EMSCRIPTEN__)
    long timer_ = 0;  // the browser's timeout for the next slice, or 0
#endif

    SynthesisMode mode_;
    std::filesystem::path dataFolder_;
    std::unique_ptr<MusicCache> cache_;    // null without a data folder
    std::unique_ptr<MusicCache> shipped_;  // null without shipped clips
    std::unique_ptr<ClipStore> store_;     // null without one
    int32_t takenFromStore_ = 0;           // clips the store had, made by an earlier run
    mutable std::mutex mutex_;
    std::vector<Finished> finished_;  // made, not yet collected
    std::atomic<bool> stop_ = false;
    std::atomic<bool> workDone_ = false;
    std::atomic<int64_t> workMilliseconds_ = 0;  // from construction until the last clip was made
    bool reported_ = false;                      // the synthesis time has been logged
    bool onTimer_ = false;                       // slices on a timer of their own, not in Collect
    std::chrono::steady_clock::time_point start_;
    std::thread worker_;  // last: started once everything above exists
};

}  // namespace Rimefold
