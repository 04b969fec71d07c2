// AudioMixer: adds every playing AudioSource into interleaved stereo float
// frames at 48 kHz. The SDL backend's audio device pulls from it on the audio
// thread; the headless backend (and tests) call Mix directly.
//
// One mixer per process (Main()); sources register themselves. Mix never
// allocates and holds the lock only while it mixes.
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace Rimefold {

class AudioSource;

class AudioMixer {
public:
    static AudioMixer& Main();

    // Fills `frames` stereo frames (2·frames floats) with the sum of all
    // playing sources, clamped to −1..1, and advances them.
    void Mix(float* out, size_t frames);
    size_t SourceCount() const;

    // For AudioSource, and for the source's setters that the audio thread reads.
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    std::mutex& Lock() const { return mutex_; }

private:
    AudioMixer();
    void MixSource(AudioSource& source, float* out, size_t frames);

    mutable std::mutex mutex_;
    std::vector<AudioSource*> sources_;
};

}  // namespace Rimefold
