// PcmBuffer: synthesised sound as interleaved float samples in -1 … 1.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Rimefold {

// Every clip is made at this rate; effects are mono, music is stereo.
inline constexpr int32_t SynthSampleRate = 48000;

struct PcmBuffer {
    int32_t sampleRate = SynthSampleRate;
    int32_t channels = 1;
    std::vector<float> samples;  // frame after frame, channels interleaved
    int64_t firstFrame = 0;      // the frame of samples[0]: a buffer may hold a stretch of a longer sound

    int64_t Frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
    double Seconds() const { return static_cast<double>(Frames()) / sampleRate; }
};

// A silent buffer of the given length.
inline PcmBuffer SilentBuffer(double seconds, int32_t channels) {
    PcmBuffer buffer;
    buffer.channels = channels;
    const auto frames = static_cast<size_t>(std::llround(seconds * buffer.sampleRate));
    buffer.samples.assign(frames * static_cast<size_t>(channels), 0.0f);
    return buffer;
}

}  // namespace Rimefold
