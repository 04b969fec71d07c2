#include "audio/sound_bank.h"

#include <chrono>
#include <string>
#include <utility>

#include "audio/synth/effect_synth.h"
#include "audio/synth/music_synth.h"
#include "platform/log.h"

namespace Rimefold {
namespace {

static_assert(SynthSampleRate == AudioClip::SampleRate, "the synthesiser must make clips at the mixer's rate");

std::unique_ptr<AudioClip> ToClip(const char* name, PcmBuffer buffer) {
    return std::make_unique<AudioClip>(name, buffer.channels, std::move(buffer.samples));
}

// Runs one synthesis; a failure (such as running out of memory) leaves the clip
// missing, which plays as silence, and keeps the reason for the main thread's log.
template <typename Make>
std::unique_ptr<AudioClip> TryToMake(const char* name, Make make, std::string& error) {
    try {
        return ToClip(name, make());
    } catch (const std::exception& e) {
        error = e.what();
    }
    return nullptr;
}

size_t TrackIndex(MusicTrack track) { return track == MusicTrack::Menu ? 0 : 1; }

}  // namespace

SoundBank::SoundBank()
    : start_(std::chrono::steady_clock::now()),
      workers_{std::thread([this] { MakeEffectsAndMenuMusic(); }), std::thread([this] { MakeGameMusic(); })} {}

SoundBank::~SoundBank() {
    stop_ = true;
    JoinWorkers();
}

void SoundBank::JoinWorkers() {
    for (std::thread& worker : workers_) {
        if (worker.joinable()) worker.join();
    }
}

void SoundBank::MakeEffectsAndMenuMusic() {
    for (int32_t i = 0; i < SfxCount && !stop_; ++i) {
        const auto s = static_cast<Sfx>(i);
        Finished f;
        f.effect = i;
        f.name = SfxName(s);
        f.clip = TryToMake(f.name, [s] { return SynthesiseEffect(s); }, f.error);
        Hand(std::move(f));
    }
    if (!stop_) MakeMusic(MusicTrack::Menu);
    FinishWorker();
}

void SoundBank::MakeGameMusic() {
    if (!stop_) MakeMusic(MusicTrack::Game);
    FinishWorker();
}

void SoundBank::MakeMusic(MusicTrack track) {
    Finished f;
    f.track = track;
    f.name = MusicTrackName(track);
    f.clip = TryToMake(f.name, [track] { return SynthesiseMusic(track); }, f.error);
    Hand(std::move(f));
}

void SoundBank::FinishWorker() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
    // The total is the later finish; it is in place before the count says "done".
    int64_t longest = workMilliseconds_;
    while (longest < ms.count() && !workMilliseconds_.compare_exchange_weak(longest, ms.count())) {
    }
    --workersLeft_;
}

void SoundBank::Hand(Finished finished) {
    const std::lock_guard lock(mutex_);
    finished_.push_back(std::move(finished));
}

bool SoundBank::Collect() {
    std::vector<Finished> arrived;
    {
        const std::lock_guard lock(mutex_);
        arrived.swap(finished_);
    }
    for (Finished& f : arrived) {
        if (!f.clip) {
            Log::Warning(std::string("[Audio] Could not synthesise ") + f.name + ", it stays silent: " + f.error);
            continue;
        }
        if (f.effect >= 0) {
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
    JoinWorkers();
    Collect();
}

bool SoundBank::IsComplete() const {
    if (workersLeft_ > 0) return false;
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
