/*
 * Turns a numbered list of work items into clips, step by step, and passes them to the main
 * thread. StepWork makes an effect whole in one step, while a loop goes on until the renderer kept
 * between steps is done. Results, failures included, go through Hand into a queue under the mutex,
 * and Collect moves the clips into the arrays that Effect and Music read without a lock. The mode
 * settles who calls StepWork: the worker in Work, or the main thread in Collect and CollectAll.
 */
#include "audio/sound_bank.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>

#include "audio/synth/effect_synth.h"
#include "engine/frame_log.h"
#include "platform/log.h"
#include "platform/mapped_samples.h"
#include "platform/thread_priority.h"

namespace Rimefold {
namespace {

static_assert(SynthSampleRate == AudioClip::SampleRate, "the synthesiser must make clips at the mixer's rate");

// The work items after the effects.
constexpr int32_t MenuItem = SfxCount;
constexpr int32_t GameItem = SfxCount + 1;
// With 21 effects, items 0 to 20 are effects, 21 is the menu loop, 22 the game loop, and 23 means
// nothing is left.
constexpr int32_t ItemCount = SfxCount + 2;

size_t TrackIndex(MusicTrack track) { return track == MusicTrack::Menu ? 0 : 1; }

using Clock = std::chrono::steady_clock;

}  // namespace

SynthesisMode DefaultSynthesisMode() {
#if defined(RIMEFOLD_NO_THREADS)
    return SynthesisMode::Slices;
#else
    return SynthesisMode::Thread;
#endif
}

SoundBank::SoundBank(SynthesisMode mode, std::filesystem::path scratchFolder)
    : mode_(mode), scratchFolder_(std::move(scratchFolder)), start_(Clock::now()) {
    if (mode_ != SynthesisMode::Thread) return;
    try {
        worker_ = std::thread([this] { Work(); });
    } catch (const std::system_error& e) {
        Log::Info(std::string("[Audio] No thread for the synthesiser, it works between frames: ") + e.what());
        mode_ = SynthesisMode::Slices;
    }
}

SoundBank::~SoundBank() {
    // Work reads the flag only between steps, so the join can last as long as one step. A thread
    // still joinable when destroyed would end the program.
    stop_ = true;
    JoinWorker();
}

void SoundBank::JoinWorker() {
    if (worker_.joinable()) worker_.join();
}

void SoundBank::Work() {
    LowerThisThreadPriority();
    while (!stop_ && StepWork()) {
    }
}

bool SoundBank::StepWork() {
    if (nextItem_ >= ItemCount) return false;
    if (nextItem_ < SfxCount) {
        // Counted on before the attempt, so an effect that fails is not tried again.
        const auto s = static_cast<Sfx>(nextItem_++);
        Finished f;
        f.effect = static_cast<int32_t>(s);
        f.name = SfxName(s);
        // A failure (such as running out of memory) leaves the clip missing,
        // which plays as silence, and keeps the reason for the main thread's log.
        try {
            const PcmBuffer buffer = SynthesiseEffect(s);
            f.clip = std::make_unique<AudioClip>(f.name, buffer.channels, buffer.samples);
        } catch (const std::exception& e) {
            f.error = e.what();
        }
        Hand(std::move(f));
    } else {
        StepMusic(nextItem_ == MenuItem ? MusicTrack::Menu : MusicTrack::Game);
    }
    if (nextItem_ < ItemCount) return true;
    // Comes after the last Hand, so a reader that sees the work as done also finds the last clip
    // in the queue.
    FinishWork();
    return false;
}

void SoundBank::StepMusic(MusicTrack track) {
    Finished f;
    f.track = track;
    f.name = MusicTrackName(track);
    try {
        if (!renderer_) renderer_.emplace(ThemeOf(track));
        // An unfinished loop returns without moving nextItem_, so the next step comes back to the
        // same track and renderer.
        if (!renderer_->Step()) return;
        const PcmBuffer loop = renderer_->Take();
        renderer_.reset();
        // Into its file a stretch at a time: the 16-bit loop never sits in memory beside the float one.
        auto mapped = scratchFolder_.empty() ? nullptr
                                             : MappedSamples::Create(scratchFolder_, loop.samples.size(),
                                                                     [&loop](size_t from, std::span<int16_t> out) {
                                                                         for (size_t i = 0; i < out.size(); ++i)
                                                                             out[i] = AudioClip::Quantise(loop.samples[from + i]);
                                                                     });
        f.clip = mapped ? std::make_unique<AudioClip>(f.name, 2, std::move(mapped))
                        : std::make_unique<AudioClip>(f.name, 2, loop.samples);
    } catch (const std::exception& e) {
        // Drops the half-made loop, or the next track would carry on with this renderer.
        renderer_.reset();
        f.error = e.what();
    }
    ++nextItem_;
    Hand(std::move(f));
}

void SoundBank::FinishWork() {
    workMilliseconds_ = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
    workDone_ = true;  // after the time, so whoever sees "done" reads the total
}

void SoundBank::Hand(Finished finished) {
    const std::lock_guard lock(mutex_);
    finished_.push_back(std::move(finished));
}

bool SoundBank::Collect() {
    if (mode_ == SynthesisMode::Slices) {
        const auto began = Clock::now();
        // The time is checked only after a step, so one step runs even if it alone takes longer
        // than the budget.
        const auto until = began + SliceBudget;
        bool worked = false;
        while (StepWork() && Clock::now() < until) worked = true;
        if (worked) FrameLog::Note("sound", std::chrono::duration<double, std::milli>(Clock::now() - began).count());
    }
    std::vector<Finished> arrived;
    {
        // The swap keeps the lock short: the worker never waits for the logging and moving below.
        const std::lock_guard lock(mutex_);
        arrived.swap(finished_);
    }
    for (Finished& f : arrived) {
        if (!f.clip) {
            Log::Warning(std::string("[Audio] Could not synthesise ") + f.name + ", it stays silent: " + f.error);
            continue;
        }
        if (f.effect >= 0) {
            // Each item is handed over once, so a filled slot is not replaced and pointers given
            // out by Effect stay valid.
            effects_[static_cast<size_t>(f.effect)] = std::move(f.clip);
        } else {
            music_[TrackIndex(f.track)] = std::move(f.clip);
        }
    }
    // Logged here rather than by the worker: the log belongs to the main thread.
    if (!reported_ && !stop_ && IsComplete()) {
        reported_ = true;
        Log::Info("[Audio] Synthesised every clip in " + std::to_string(workMilliseconds_.load()) + " ms");
    }
    return !arrived.empty();
}

void SoundBank::CollectAll() {
    if (mode_ == SynthesisMode::Slices) {
        while (StepWork()) {
        }
    }
    // In thread mode this waits for all remaining items, as stop_ is not set; in slices mode there
    // is no thread to join.
    JoinWorker();
    Collect();
}

bool SoundBank::IsComplete() const {
    if (!workDone_) return false;
    const std::lock_guard lock(mutex_);
    return finished_.empty();
}

const AudioClip* SoundBank::Effect(Sfx s) const {
    const auto index = static_cast<int32_t>(s);
    if (index < 0 || index >= SfxCount) return nullptr;
    return effects_[static_cast<size_t>(index)].get();
}

const AudioClip* SoundBank::Music(MusicTrack track) const { return music_[TrackIndex(track)].get(); }

}  // namespace Rimefold
