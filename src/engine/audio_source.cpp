/*
 * Keeps the playback state of one clip, which the mixer reads and advances from the constructor's
 * Register to the destructor's Unregister. Changes take the mixer's lock, since a mix may run on
 * the audio thread at that moment. playing_ stays true during a pause, so UnPause continues at the
 * same cursor.
 */
#include "engine/audio_source.h"

#include <algorithm>

#include "engine/audio_mixer.h"

namespace Rimefold {

AudioSource::AudioSource() { AudioMixer::Main().Register(this); }
AudioSource::~AudioSource() { AudioMixer::Main().Unregister(this); }

const AudioClip* AudioSource::Clip() const { return clip_; }

void AudioSource::SetClip(const AudioClip* clip) {
    std::lock_guard lock(AudioMixer::Main().Lock());
    // Setting the same clip again does not stop or rewind it.
    if (clip_ == clip) return;
    clip_ = clip;
    playing_ = false;
    paused_ = false;
    cursor_ = 0.0;
}

// Needs no lock: the mixer only reads volume_, whereas it writes playing_ and cursor_.
float AudioSource::Volume() const { return volume_; }

void AudioSource::SetVolume(float volume) {
    std::lock_guard lock(AudioMixer::Main().Lock());
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

float AudioSource::Pitch() const { return pitch_; }

void AudioSource::SetPitch(float pitch) {
    std::lock_guard lock(AudioMixer::Main().Lock());
    pitch_ = std::clamp(pitch, 0.05f, 4.0f);
}

bool AudioSource::Loop() const { return loop_; }

void AudioSource::SetLoop(bool loop) {
    std::lock_guard lock(AudioMixer::Main().Lock());
    loop_ = loop;
}

void AudioSource::Play() {
    std::lock_guard lock(AudioMixer::Main().Lock());
    cursor_ = 0.0;
    paused_ = false;
    playing_ = clip_ != nullptr && clip_->Frames() > 0;
}

void AudioSource::Stop() {
    std::lock_guard lock(AudioMixer::Main().Lock());
    playing_ = false;
    paused_ = false;
    cursor_ = 0.0;
}

void AudioSource::Pause() {
    std::lock_guard lock(AudioMixer::Main().Lock());
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    std::lock_guard lock(AudioMixer::Main().Lock());
    paused_ = false;
}

bool AudioSource::IsPlaying() const {
    std::lock_guard lock(AudioMixer::Main().Lock());
    return playing_ && !paused_;
}

float AudioSource::Time() const {
    std::lock_guard lock(AudioMixer::Main().Lock());
    return static_cast<float>(cursor_ / AudioClip::SampleRate);
}

void AudioSource::SetTime(float seconds) {
    std::lock_guard lock(AudioMixer::Main().Lock());
    if (!clip_) return;
    const double frames = static_cast<double>(clip_->Frames());
    // Limited to the last frame, not the length, because the mixer reads the frame under the
    // cursor before checking for the end: 2 seconds into a 48000-frame clip becomes 47999.
    cursor_ = std::clamp(static_cast<double>(seconds) * AudioClip::SampleRate, 0.0, frames > 0 ? frames - 1 : 0.0);
}

}  // namespace Rimefold
