// AudioClip: a sound as 16-bit PCM at 48 kHz, mono or stereo, interleaved.
// Sixteen bits are the quality of the sound device at half the memory of
// floats (the music loops are the largest thing the game keeps).
// Immutable once made. Whoever makes one owns it (Resources for loaded clips,
// the game for synthesised ones) and must keep it alive while a source plays it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Rimefold {

class MappedSamples;

class AudioClip {
public:
    static constexpr int SampleRate = 48000;
    // One step of a sample: a stored value v plays as v · Step.
    static constexpr float Step = 1.0f / 32768.0f;

    // `samples` interleaved by channel; `channels` is 1 or 2 (others become 1).
    AudioClip(std::string name, int channels, std::vector<int16_t> samples);
    // From float samples in -1 … 1: rounded to the nearest step, clamped to the range.
    AudioClip(std::string name, int channels, std::span<const float> samples);
    // Over samples mapped from a file (long music): only what plays stays resident.
    AudioClip(std::string name, int channels, std::unique_ptr<MappedSamples> samples);
    // `count` samples of silence, filled in by Fill while the clip already plays (a loop
    // made a little ahead of where it is heard, on a main thread that has no time to make
    // it whole first).
    AudioClip(std::string name, int channels, size_t count);
    ~AudioClip();
    AudioClip(AudioClip&&) noexcept;
    AudioClip& operator=(AudioClip&&) noexcept;

    // Writes samples [at, at + samples.size()) of a clip made as it plays, past where any
    // source reads it; the rest is ignored. Only where the mixer runs on the same thread.
    void Fill(size_t at, std::span<const int16_t> samples);

    // The stored value nearest to a float sample.
    static int16_t Quantise(float sample);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    size_t Frames() const { return count_ / static_cast<size_t>(channels_); }
    float Length() const { return static_cast<float>(Frames()) / SampleRate; }  // seconds
    size_t Bytes() const { return count_ * sizeof(int16_t); }
    // Mapped from a file (a kept loop or effect) rather than held in memory.
    bool Mapped() const { return mapped_ != nullptr; }
    // A mapped clip lets go of what lies away from `frame` (a loop's play
    // position): kept are the last half second and the next two. Others ignore it.
    void ReleaseAwayFrom(size_t frame) const;
    std::span<const int16_t> Samples() const { return {data_, count_}; }
    // Sample of `channel` at frame index; a mono clip answers both channels.
    float At(size_t frame, int channel) const {
        return Step *
               data_[frame * static_cast<size_t>(channels_) + (channels_ == 2 ? static_cast<size_t>(channel) : 0)];
    }

private:
    std::string name_;
    int channels_ = 1;
    void Point();

    std::vector<int16_t> samples_;
    std::unique_ptr<MappedSamples> mapped_;  // instead of samples_
    const int16_t* data_ = nullptr;          // the one the mixer reads
    size_t count_ = 0;
};

}  // namespace Rimefold
