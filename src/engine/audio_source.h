// AudioSource: a component that plays one clip at a time into the mixer.
//
// Pitch plays the clip faster and higher (2 = an octave up, 0.5 = down) by
// resampling; volume is linear 0..1. All calls are from the main thread; the
// mixer reads the source from the audio thread under its own lock.
#pragma once

#include "engine/audio_clip.h"
#include "engine/component.h"

namespace Rimefold {

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const AudioClip* Clip() const;
    // Stops playback; null leaves the source silent.
    void SetClip(const AudioClip* clip);
    float Volume() const;
    void SetVolume(float volume);  // clamped to 0..1
    float Pitch() const;
    void SetPitch(float pitch);  // clamped to 0.05..4
    bool Loop() const;
    void SetLoop(bool loop);

    // Plays from the start (restarts a playing or paused source).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Playing and not paused; becomes false by itself when a clip without loop ends.
    bool IsPlaying() const;
    // Position in the clip, seconds.
    float Time() const;
    void SetTime(float seconds);

private:
    friend class AudioMixer;
    const AudioClip* clip_ = nullptr;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    double cursor_ = 0.0;  // frame position in the clip
    double releasedAt_ = 0.0;  // where the clip last let go of what lies away from the cursor
};

}  // namespace Rimefold
