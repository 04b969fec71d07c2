#include "engine/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace Rimefold {

int16_t AudioClip::Quantise(float sample) {
    const float scaled = std::nearbyint(sample * 32768.0f);
    return static_cast<int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

AudioClip::AudioClip(std::string name, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)), channels_(channels == 2 ? 2 : 1), samples_(std::move(samples)) {
    // A stereo clip with a dangling half frame would read past the end.
    if (channels_ == 2 && samples_.size() % 2 != 0) samples_.pop_back();
}

AudioClip::AudioClip(std::string name, int channels, std::span<const float> samples)
    : name_(std::move(name)), channels_(channels == 2 ? 2 : 1) {
    samples_.resize(samples.size());
    std::transform(samples.begin(), samples.end(), samples_.begin(), Quantise);
    if (channels_ == 2 && samples_.size() % 2 != 0) samples_.pop_back();
}

}  // namespace Rimefold
