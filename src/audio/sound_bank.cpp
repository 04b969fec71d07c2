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
        Hand({i, MusicTrack::Menu, ToClip(SfxName(s), SynthesiseEffect(s))});
    }
    if (!stop_) Hand({-1, MusicTrack::Menu, ToClip(MusicTrackName(MusicTrack::Menu), SynthesiseMusic(MusicTrack::Menu))});
    FinishWorker();
}

void SoundBank::MakeGameMusic() {
    if (!stop_) Hand({-1, MusicTrack::Game, ToClip(MusicTrackName(MusicTrack::Game), SynthesiseMusic(MusicTrack::Game))});
    FinishWorker();
}

void SoundBank::FinishWorker() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
    // The last worker to finish leaves the total time.
    if (--workersLeft_ == 0) workMilliseconds_ = ms.count();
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
