#include "audio/sound_bank.h"

#include <chrono>
#include <string>
#include <utility>

#include "audio/synth/effect_synth.h"
#include "platform/log.h"

namespace Rimefold {
namespace {

static_assert(SynthSampleRate == AudioClip::SampleRate, "the synthesiser must make clips at the mixer's rate");

std::unique_ptr<AudioClip> ToClip(const char* name, PcmBuffer buffer) {
    return std::make_unique<AudioClip>(name, buffer.channels, std::move(buffer.samples));
}

size_t TrackIndex(MusicTrack track) { return track == MusicTrack::Menu ? 0 : 1; }

}  // namespace

SoundBank::SoundBank() : worker_([this] { Work(); }) {}

SoundBank::~SoundBank() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

void SoundBank::Work() {
    const auto start = std::chrono::steady_clock::now();
    for (int32_t i = 0; i < SfxCount && !stop_; ++i) {
        const auto s = static_cast<Sfx>(i);
        Hand({i, MusicTrack::Menu, ToClip(SfxName(s), SynthesiseEffect(s))});
    }
    for (const MusicTrack track : {MusicTrack::Menu, MusicTrack::Game}) {
        if (stop_) break;
        Hand({-1, track, ToClip(MusicTrackName(track), SynthesiseMusic(track))});
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    workMilliseconds_ = ms.count();
    workerDone_ = true;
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
    if (worker_.joinable()) worker_.join();
    Collect();
}

bool SoundBank::IsComplete() const {
    if (!workerDone_) return false;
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
