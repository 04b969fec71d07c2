// AudioClip: a sound as float PCM at 48 kHz, mono or stereo, interleaved.
// Immutable once made. Whoever makes one owns it (Resources for loaded clips,
// the game for synthesised ones) and must keep it alive while a source plays it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Rimefold {

class AudioClip {
public:
    static constexpr int SampleRate = 48000;

    // `samples` interleaved by channel; `channels` is 1 or 2 (others become 1).
    AudioClip(std::string name, int channels, std::vector<float> samples);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    size_t Frames() const { return samples_.size() / static_cast<size_t>(channels_); }
    float Length() const { return static_cast<float>(Frames()) / SampleRate; }  // seconds
    // Sample of `channel` at frame index; a mono clip answers both channels.
    float At(size_t frame, int channel) const {
        return samples_[frame * static_cast<size_t>(channels_) + (channels_ == 2 ? static_cast<size_t>(channel) : 0)];
    }

private:
    std::string name_;
    int channels_ = 1;
    std::vector<float> samples_;
};

}  // namespace Rimefold
