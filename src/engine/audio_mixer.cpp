/*
 * Sums the playing sources into a stereo buffer, resampling by pitch. One mutex guards the source
 * list and the playback fields that MixSource reads and writes back, so a source can't be
 * unregistered halfway through a mix.
 */
#include "engine/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio_source.h"

namespace Rimefold {

AudioMixer::AudioMixer() { sources_.reserve(64); }

AudioMixer& AudioMixer::Main() {
    static AudioMixer mixer;
    return mixer;
}

void AudioMixer::Register(AudioSource* source) {
    std::lock_guard lock(mutex_);
    sources_.push_back(source);
}

void AudioMixer::Unregister(AudioSource* source) {
    // Waits for a running Mix to finish, so afterwards the mixer no longer holds the pointer.
    std::lock_guard lock(mutex_);
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

size_t AudioMixer::SourceCount() const {
    std::lock_guard lock(mutex_);
    return sources_.size();
}

void AudioMixer::Mix(float* out, size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    std::lock_guard lock(mutex_);
    for (AudioSource* source : sources_) {
        if (source->playing_ && !source->paused_ && source->clip_) MixSource(*source, out, frames);
    }
    // Clamped after the whole sum, so loud sources can still cancel each other; two at 0.8 give
    // 1.6, cut to 1.
    for (size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Linear interpolation between neighbouring frames: cheap, and clean enough for
// the short synthesised effects and music the game plays.
void AudioMixer::MixSource(AudioSource& source, float* out, size_t frames) {
    const AudioClip& clip = *source.clip_;
    const size_t length = clip.Frames();
    if (length == 0) {
        source.playing_ = false;
        return;
    }
    const float gain = source.volume_;
    const double step = source.pitch_;
    double cursor = source.cursor_;
    for (size_t i = 0; i < frames; ++i) {
        const size_t index = static_cast<size_t>(cursor);
        const float frac = static_cast<float>(cursor - static_cast<double>(index));
        size_t next = index + 1;
        // The last frame has no neighbour: a loop blends into frame 0, a single play holds its own
        // value.
        if (next >= length) next = source.loop_ ? 0 : index;
        for (int ch = 0; ch < 2; ++ch) {
            const float a = clip.At(index, ch);
            const float b = clip.At(next, ch);
            out[i * 2 + static_cast<size_t>(ch)] += (a + (b - a) * frac) * gain;
        }
        cursor += step;
        if (cursor >= static_cast<double>(length)) {
            if (!source.loop_) {
                source.playing_ = false;
                cursor = 0.0;
                // The remaining frames keep what other sources added.
                break;
            }
            // Keeps the fraction across the seam: length 100, cursor 99.5 and pitch 2 give 101.5,
            // which becomes 1.5.
            cursor = std::fmod(cursor, static_cast<double>(length));
        }
    }
    source.cursor_ = cursor;
    // Twice a second of play, here rather than in a frame: the screen may rest for minutes
    // while the music plays on.
    if (std::fabs(cursor - source.releasedAt_) >= AudioClip::SampleRate / 2.0) {
        // The distance is absolute, so a loop's jump back to the start can trigger a release too.
        source.releasedAt_ = cursor;
        clip.ReleaseAwayFrom(static_cast<size_t>(cursor));
    }
}

}  // namespace Rimefold
