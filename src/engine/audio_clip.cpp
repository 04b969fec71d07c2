/*
 * Holds 16-bit samples in a vector or a file mapping and serves both through one pointer and
 * count, data_ and count_, which the readers use. The constructors cut a stereo clip to whole
 * frames.
 */
#include "engine/audio_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/mapped_samples.h"

namespace Rimefold {

// Clamps before the cast because 1.0 scales to 32768, one more than int16_t holds; it is stored as
// 32767, while -1.0 fits exactly.
int16_t AudioClip::Quantise(float sample) {
    const float scaled = std::nearbyint(sample * 32768.0f);
    return static_cast<int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

AudioClip::AudioClip(std::string name, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)), channels_(channels == 2 ? 2 : 1), samples_(std::move(samples)) {
    // A stereo clip with a dangling half frame would read past the end.
    if (channels_ == 2 && samples_.size() % 2 != 0) samples_.pop_back();
    // Runs after the trim, since it copies the size.
    Point();
}

AudioClip::AudioClip(std::string name, int channels, std::unique_ptr<MappedSamples> samples)
    : name_(std::move(name)), channels_(channels == 2 ? 2 : 1), mapped_(std::move(samples)) {
    data_ = mapped_ ? mapped_->Data() : nullptr;
    // Integer division drops a half frame: 5 stereo samples count as 4.
    count_ = mapped_ ? mapped_->Count() / static_cast<size_t>(channels_) * static_cast<size_t>(channels_) : 0;
}

AudioClip::AudioClip(std::string name, int channels, size_t count)
    : name_(std::move(name)),
      channels_(channels == 2 ? 2 : 1),
      samples_(count / static_cast<size_t>(channels_) * static_cast<size_t>(channels_)) {
    Point();
}

void AudioClip::Fill(size_t at, std::span<const int16_t> samples) {
    // Testing at first keeps the subtraction below from wrapping. The vector is never resized
    // here, so data_ stays valid while the clip plays.
    if (mapped_ || at >= samples_.size()) return;
    const size_t count = std::min(samples.size(), samples_.size() - at);
    std::copy_n(samples.begin(), count, samples_.begin() + static_cast<std::ptrdiff_t>(at));
}

AudioClip::~AudioClip() = default;
AudioClip::AudioClip(AudioClip&&) noexcept = default;  // a vector's buffer moves with it: data_ stays right
AudioClip& AudioClip::operator=(AudioClip&&) noexcept = default;

void AudioClip::Point() {
    data_ = samples_.data();
    count_ = samples_.size();
}

void AudioClip::ReleaseAwayFrom(size_t frame) const {
    if (!mapped_ || count_ == 0) return;
    const auto channels = static_cast<size_t>(channels_);
    const size_t behind = static_cast<size_t>(SampleRate / 2), ahead = static_cast<size_t>(SampleRate) * 2;
    const size_t frames = Frames();
    // Steps back half a second around the loop: in a clip of 480000 frames, frame 12000 gives
    // 468000. Adding frames and reducing behind first keeps the unsigned arithmetic from going
    // below zero, even in clips shorter than that.
    const size_t from = (frame % frames + frames - behind % frames) % frames;
    mapped_->ReleaseAllBut(from * channels, (behind + ahead) * channels);
}

AudioClip::AudioClip(std::string name, int channels, std::span<const float> samples)
    : name_(std::move(name)), channels_(channels == 2 ? 2 : 1) {
    samples_.resize(samples.size());
    std::transform(samples.begin(), samples.end(), samples_.begin(), Quantise);
    if (channels_ == 2 && samples_.size() % 2 != 0) samples_.pop_back();
    Point();
}

}  // namespace Rimefold
