#include "engine/audio_clip.h"

namespace Rimefold {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels == 2 ? 2 : 1), samples_(std::move(samples)) {
    // A stereo clip with a dangling half frame would read past the end.
    if (channels_ == 2 && samples_.size() % 2 != 0) samples_.pop_back();
}

}  // namespace Rimefold
