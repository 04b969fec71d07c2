/*
 * Measures audio and corrects its offset, edges, loudness, tone and peaks. LevelMeter takes one
 * frame at a time and keeps only sums per short hop and the extremes of each channel, from which
 * loudness and peak about given offsets can be computed later without the samples. PeakWindowRms
 * and MatchLoudness run such a meter over a whole buffer through Measure. LevelMeter and
 * ToneShaper carry state between calls, so frames must reach them in playing order.
 */
#include "audio/synth/mastering.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/synth/envelope.h"
#include "audio/synth/filters.h"

namespace Rimefold {
namespace {

constexpr float Butterworth = 0.7071f;  // shelves without a bump

LevelMeter Measure(const PcmBuffer& buffer) {
    LevelMeter meter(buffer.channels, buffer.sampleRate);
    const auto channels = static_cast<size_t>(std::max(buffer.channels, 1));
    for (size_t i = 0; i + channels <= buffer.samples.size(); i += channels) meter.Add({&buffer.samples[i], channels});
    return meter;
}

}  // namespace

void RemoveDc(PcmBuffer& buffer) {
    const float pole = std::exp(-2.0f * 3.14159265f * 20.0f / static_cast<float>(buffer.sampleRate));
    for (int32_t c = 0; c < buffer.channels; ++c) {
        float lastIn = 0, lastOut = 0;
        for (size_t i = static_cast<size_t>(c); i < buffer.samples.size(); i += static_cast<size_t>(buffer.channels)) {
            const float in = buffer.samples[i];
            // This is a high-pass at 20 Hz, with its own state for each channel: a constant input
            // of 1 comes out as 1, pole, pole squared and so on towards 0, while faster changes
            // pass almost unchanged.
            lastOut = in - lastIn + pole * lastOut;
            lastIn = in;
            buffer.samples[i] = lastOut;
        }
    }
}

void FadeEdges(PcmBuffer& buffer, double fadeInSeconds, double fadeOutSeconds) {
    const int64_t frames = buffer.Frames();
    const double rate = buffer.sampleRate;
    for (int64_t f = 0; f < frames; ++f) {
        const double fromStart = static_cast<double>(f) / rate;
        const double toEnd = static_cast<double>(frames - 1 - f) / rate;
        if (fromStart >= fadeInSeconds && toEnd >= fadeOutSeconds) continue;
        // Where a short clip makes the two fades overlap, the smaller gain counts, not their
        // product.
        const float gain = std::min(SoftRise(fromStart, fadeInSeconds), SoftRise(toEnd, fadeOutSeconds));
        for (int32_t c = 0; c < buffer.channels; ++c) buffer.samples[static_cast<size_t>(f * buffer.channels + c)] *= gain;
    }
}

// A hop is a fortieth of a second, 1200 frames at 48000 Hz, and at least one frame because Add
// takes a remainder by it.
LevelMeter::LevelMeter(int32_t channels, int32_t sampleRate)
    : channels_(std::max(channels, 1)), hopFrames_(std::max(sampleRate / 40, 1)),
      lowest_(static_cast<size_t>(channels_)), highest_(static_cast<size_t>(channels_)) {}

void LevelMeter::Add(std::span<const float> frame) {
    const auto channels = static_cast<size_t>(channels_);
    // hops_ is flat, with one entry per channel for each hop. The pointer below is taken after the
    // resize, which may move the storage.
    if (frames_ % hopFrames_ == 0) hops_.resize(hops_.size() + channels);
    Sums* hop = &hops_[hops_.size() - channels];
    for (size_t c = 0; c < channels; ++c) {
        const float s = frame[c];
        hop[c].sum += s;
        hop[c].squares += static_cast<double>(s) * s;
        // The first frame seeds both extremes; starting from 0 would give a wrong minimum for a
        // channel that stays positive.
        lowest_[c] = frames_ == 0 ? s : std::min(lowest_[c], s);
        highest_[c] = frames_ == 0 ? s : std::max(highest_[c], s);
    }
    ++frames_;
}

float LevelMeter::Mean(int32_t channel) const {
    if (frames_ == 0 || channel < 0 || channel >= channels_) return 0;
    double sum = 0;
    for (size_t i = static_cast<size_t>(channel); i < hops_.size(); i += static_cast<size_t>(channels_)) sum += hops_[i].sum;
    return static_cast<float>(sum / static_cast<double>(frames_));
}

float LevelMeter::PeakWindowRms(std::span<const float> offsets) const {
    const auto channels = static_cast<size_t>(channels_);
    const size_t hopCount = hops_.size() / channels;
    // Squares about the offsets, from the sums: sum (x - m)^2 = squares - 2 m sum + n m^2.
    const auto hopSquares = [&](size_t h) {
        // The last hop may be partly filled: 3000 frames in hops of 1200 leave 600 for the third.
        const auto n = static_cast<double>(std::min(hopFrames_, frames_ - static_cast<int64_t>(h) * hopFrames_));
        double total = 0;
        for (size_t c = 0; c < channels; ++c) {
            const Sums& s = hops_[h * channels + c];
            const double m = c < offsets.size() ? offsets[c] : 0.0;
            total += s.squares - 2.0 * m * s.sum + n * m * m;
        }
        return total;
    };
    // Windows of two hops, one hop apart; one cut short by the end still counts as a whole window.
    const auto windowSamples = static_cast<double>(2 * hopFrames_ * channels_);
    double best = 0;
    for (size_t h = 0; h < hopCount; ++h) {
        const double squares = hopSquares(h) + (h + 1 < hopCount ? hopSquares(h + 1) : 0.0);
        // A constant 0.5 lasting a single hop gives 0.25 / 2 and so about 0.354, not 0.5: very
        // short clips read quieter. Starting best at 0 also keeps a slightly negative rounding
        // result out of the square root.
        best = std::max(best, squares / windowSamples);
    }
    return static_cast<float>(std::sqrt(best));
}

float LevelMeter::PeakLevel(std::span<const float> offsets) const {
    if (frames_ == 0) return 0;
    float peak = 0;
    for (size_t c = 0; c < static_cast<size_t>(channels_); ++c) {
        const float m = c < offsets.size() ? offsets[c] : 0.0f;
        peak = std::max({peak, highest_[c] - m, m - lowest_[c]});
    }
    return peak;
}

float LevelMeter::LoudnessGain(float rmsTarget, float peakLimit, std::span<const float> offsets) const {
    const float rms = PeakWindowRms(offsets);
    const float peak = PeakLevel(offsets);
    if (rms <= 0 || peak <= 0) return 1;
    // The stricter demand wins: an rms of 0.05 with target 0.1 asks for 2, a peak of 0.6 with
    // limit 0.9 allows 1.5, so the gain is 1.5. Silence has returned 1 before this division.
    return std::min(rmsTarget / rms, peakLimit / peak);
}

float PeakWindowRms(const PcmBuffer& buffer) { return Measure(buffer).PeakWindowRms(); }

float PeakLevel(const PcmBuffer& buffer) {
    float peak = 0;
    for (float s : buffer.samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

void MatchLoudness(PcmBuffer& buffer, float rmsTarget, float peakLimit) {
    const float gain = Measure(buffer).LoudnessGain(rmsTarget, peakLimit);
    for (float& s : buffer.samples) s *= gain;
}

ToneShaper::ToneShaper(const LoopTone& tone, int32_t sampleRate)
    : tone_(tone),
      low_{StateVariableFilter(tone.lowHz, Butterworth, static_cast<float>(sampleRate)),
           StateVariableFilter(tone.lowHz, Butterworth, static_cast<float>(sampleRate))},
      high_{StateVariableFilter(tone.highHz, Butterworth, static_cast<float>(sampleRate)),
            StateVariableFilter(tone.highHz, Butterworth, static_cast<float>(sampleRate))} {}

void ToneShaper::Process(float& left, float& right) {
    const auto shape = [this](size_t c, float in) {
        // Both shelves read the same input and add only the surplus: a lowGain of 1.5 adds half of
        // the low part, and a gain of 1 adds nothing. Each channel has its own filters, as their
        // states must not mix.
        return in + (tone_.lowGain - 1.0f) * low_[c].Process(in).low + (tone_.highGain - 1.0f) * high_[c].Process(in).high;
    };
    left = shape(0, left);
    right = shape(1, right);
}

void LimitPeaks(PcmBuffer& buffer, float ceiling) {
    const int64_t frames = buffer.Frames();
    const auto channels = static_cast<size_t>(buffer.channels);
    std::vector<float> gain(static_cast<size_t>(frames), 1.0f);
    for (size_t f = 0; f < gain.size(); ++f) {
        for (size_t c = 0; c < channels; ++c) {
            const float a = std::fabs(buffer.samples[f * channels + c]);
            // All channels of a frame share one gain, so limiting does not shift the stereo image.
            if (a > ceiling) gain[f] = std::min(gain[f], ceiling / a);
        }
    }
    // Each pass lets the gain recover only gradually, never rising above what a frame needs.
    const float release = 1.0f - std::exp(-1.0f / (0.04f * static_cast<float>(buffer.sampleRate)));
    const float attack = 1.0f - std::exp(-1.0f / (0.001f * static_cast<float>(buffer.sampleRate)));
    // The forward pass shapes the recovery after a peak, the backward pass the descent before it.
    // With ceiling 0.8 and a lone sample of 1 at 48000 Hz, the gain is 0.8 there, about 0.8001 one
    // frame later and 0.804 one frame earlier. Both passes take the minimum, so neither raises a
    // gain that the ceiling has set.
    for (size_t f = 1; f < gain.size(); ++f) gain[f] = std::min(gain[f], gain[f - 1] + (1.0f - gain[f - 1]) * release);
    for (size_t f = gain.size(); f-- > 1;) gain[f - 1] = std::min(gain[f - 1], gain[f] + (1.0f - gain[f]) * attack);
    for (size_t f = 0; f < gain.size(); ++f) {
        for (size_t c = 0; c < channels; ++c) buffer.samples[f * channels + c] *= gain[f];
    }
}

}  // namespace Rimefold
