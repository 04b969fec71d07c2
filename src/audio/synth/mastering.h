// Mastering steps every clip goes through before the game plays it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "audio/synth/filters.h"
#include "audio/synth/pcm_buffer.h"

namespace Rimefold {

// Removes any DC offset with a gentle high-pass (about 20 Hz).
void RemoveDc(PcmBuffer& buffer);

// Fades the first and last few milliseconds so a clip never starts or ends with a click.
void FadeEdges(PcmBuffer& buffer, double fadeInSeconds, double fadeOutSeconds);

// The levels loudness is matched by, gathered frame by frame, so that a loop
// made a block at a time is measured as if it were whole.
class LevelMeter {
public:
    LevelMeter(int32_t channels, int32_t sampleRate);
    // One frame: `channels` samples.
    void Add(std::span<const float> frame);

    float Mean(int32_t channel) const;
    // The loudest 50-ms stretch as RMS over all channels (0 … 1), and the largest
    // absolute sample, of the samples with `offsets` (one per channel, or none) taken off.
    float PeakWindowRms(std::span<const float> offsets = {}) const;
    float PeakLevel(std::span<const float> offsets = {}) const;
    // The gain MatchLoudness would apply to those samples.
    float LoudnessGain(float rmsTarget, float peakLimit, std::span<const float> offsets = {}) const;

private:
    struct Sums {
        double sum = 0;
        double squares = 0;
    };
    int32_t channels_;
    int64_t hopFrames_;           // half a window
    int64_t frames_ = 0;
    std::vector<Sums> hops_;      // per hop, channel after channel
    std::vector<float> lowest_, highest_;
};

// The loudest 50-ms stretch of the clip, as RMS over all channels (0 … 1).
float PeakWindowRms(const PcmBuffer& buffer);
// The largest absolute sample.
float PeakLevel(const PcmBuffer& buffer);

// Scales the clip so that its loudest 50 ms reach `rmsTarget`, unless that would
// push a peak above `peakLimit`; then the peak sets the gain.
void MatchLoudness(PcmBuffer& buffer, float rmsTarget, float peakLimit);

// A loop's tone on a small speaker: a low shelf takes weight out below
// `lowHz` (a phone cannot play it, yet it uses up the loudness budget) and a
// high shelf lifts everything above `highHz`.
struct LoopTone {
    float lowHz = 120;
    float lowGain = 1;   // below lowHz, as a factor of the level
    float highHz = 3500;
    float highGain = 1;  // above highHz
};

// Both shelves on a stereo stream, frame by frame. For a seamless loop point,
// warm it up on the loop's last WarmUpSeconds first (and drop what it gives).
class ToneShaper {
public:
    static constexpr double WarmUpSeconds = 0.25;  // both filters forget their start far sooner

    ToneShaper(const LoopTone& tone, int32_t sampleRate);
    void Process(float& left, float& right);

private:
    LoopTone tone_;
    std::array<StateVariableFilter, 2> low_, high_;
};

// Brings every peak down to `ceiling` with a smooth gain curve (about 1 ms in,
// 40 ms out) instead of clipping, so short transients give way without distortion.
// Not for loops: the gain curve does not wrap round the loop point.
void LimitPeaks(PcmBuffer& buffer, float ceiling);

}  // namespace Rimefold
