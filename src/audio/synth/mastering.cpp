/*
 * Processes a finished clip in place, reading its interleaved samples directly; nothing is kept
 * between calls. Filtering runs channel by channel with separate state, while fades, loudness and
 * limiting apply one gain to all channels of a frame, which preserves the stereo balance.
 * MatchLoudness relies on the two measuring functions, and scaling a clip after LimitPeaks moves
 * its peaks away from the ceiling again.
 */
#include "audio/synth/mastering.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/synth/envelope.h"
#include "audio/synth/filters.h"

namespace Rimefold {

// Outputs the change in the input plus a slowly leaking copy of the last output, so a constant
// input dies away. At 44100 Hz the pole is about 0.997.
void RemoveDc(PcmBuffer& buffer) {
    const float pole = std::exp(-2.0f * 3.14159265f * 20.0f / static_cast<float>(buffer.sampleRate));
    for (int32_t c = 0; c < buffer.channels; ++c) {
        float lastIn = 0, lastOut = 0;
        for (size_t i = static_cast<size_t>(c); i < buffer.samples.size(); i += static_cast<size_t>(buffer.channels)) {
            const float in = buffer.samples[i];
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
        // Counts from the last frame, so that frame has distance 0. In a clip shorter than both
        // fades together they overlap, and the smaller gain wins.
        const double toEnd = static_cast<double>(frames - 1 - f) / rate;
        if (fromStart >= fadeInSeconds && toEnd >= fadeOutSeconds) continue;
        const float gain = std::min(SoftRise(fromStart, fadeInSeconds), SoftRise(toEnd, fadeOutSeconds));
        for (int32_t c = 0; c < buffer.channels; ++c) buffer.samples[static_cast<size_t>(f * buffer.channels + c)] *= gain;
    }
}

// Windows overlap by half, so a burst across one window's edge is still caught by the next. At
// 48000 Hz in stereo a window is 4800 samples and the step 2400; the step must not be zero, or the
// loop would not advance.
float PeakWindowRms(const PcmBuffer& buffer) {
    const size_t window = static_cast<size_t>(buffer.sampleRate / 20) * static_cast<size_t>(buffer.channels);
    double best = 0;
    for (size_t start = 0; start < buffer.samples.size(); start += window / 2) {
        const size_t end = std::min(buffer.samples.size(), start + window);
        double sum = 0;
        for (size_t i = start; i < end; ++i) sum += static_cast<double>(buffer.samples[i]) * buffer.samples[i];
        // Divides by the full window even for a shorter tail, so a few loud samples at the end
        // cannot pass for a loud stretch.
        best = std::max(best, sum / static_cast<double>(window));
    }
    return static_cast<float>(std::sqrt(best));
}

float PeakLevel(const PcmBuffer& buffer) {
    float peak = 0;
    for (float s : buffer.samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

void MatchLoudness(PcmBuffer& buffer, float rmsTarget, float peakLimit) {
    const float rms = PeakWindowRms(buffer);
    const float peak = PeakLevel(buffer);
    // A silent clip stays as it is, which also avoids dividing by zero.
    if (rms <= 0 || peak <= 0) return;
    // With RMS 0.1, target 0.2, peak 0.8 and limit 0.9 the choices are 2 and 1.125; the peak wins
    // and the RMS ends at 0.1125.
    const float gain = std::min(rmsTarget / rms, peakLimit / peak);
    for (float& s : buffer.samples) s *= gain;
}

void ShapeLoopTone(PcmBuffer& loop, const LoopTone& tone) {
    constexpr double WarmUpSeconds = 0.25;  // both filters forget their start far sooner
    constexpr float Q = 0.7071f;            // Butterworth: shelves without a bump
    const auto channels = static_cast<size_t>(loop.channels);
    const size_t frames = static_cast<size_t>(loop.Frames());
    if (frames == 0) return;
    const size_t warmUp = std::min(frames, static_cast<size_t>(WarmUpSeconds * loop.sampleRate));
    const auto rate = static_cast<float>(loop.sampleRate);
    for (size_t c = 0; c < channels; ++c) {
        StateVariableFilter low(tone.lowHz, Q, rate), high(tone.highHz, Q, rate);
        // Only the filters' state matters here, so the outputs are dropped. This must run before
        // the next loop overwrites the tail, because the filters need the unshaped input.
        for (size_t f = frames - warmUp; f < frames; ++f) {
            low.Process(loop.samples[f * channels + c]);
            high.Process(loop.samples[f * channels + c]);
        }
        for (size_t f = 0; f < frames; ++f) {
            float& s = loop.samples[f * channels + c];
            const float in = s;
            // Adds a scaled part of each filter's output to the dry signal: a gain of 1 adds
            // nothing, and a low gain of 0.5 takes away half of the lows.
            s = in + (tone.lowGain - 1.0f) * low.Process(in).low + (tone.highGain - 1.0f) * high.Process(in).high;
        }
    }
}

// Finds the gain each frame needs, then smooths that curve forwards and backwards before applying
// it. Both passes only lower values, so no frame ends up with more gain than its loudest channel
// allows.
void LimitPeaks(PcmBuffer& buffer, float ceiling) {
    const int64_t frames = buffer.Frames();
    const auto channels = static_cast<size_t>(buffer.channels);
    std::vector<float> gain(static_cast<size_t>(frames), 1.0f);
    for (size_t f = 0; f < gain.size(); ++f) {
        for (size_t c = 0; c < channels; ++c) {
            const float a = std::fabs(buffer.samples[f * channels + c]);
            // A sample of 1.2 under a ceiling of 0.9 asks for a gain of 0.75.
            if (a > ceiling) gain[f] = std::min(gain[f], ceiling / a);
        }
    }
    // Each pass lets the gain recover only gradually, never rising above what a frame needs.
    const float release = 1.0f - std::exp(-1.0f / (0.04f * static_cast<float>(buffer.sampleRate)));
    // The share of the remaining way to 1 covered per frame: about 0.02 at 48000 Hz, against about
    // 0.0005 for the release.
    const float attack = 1.0f - std::exp(-1.0f / (0.001f * static_cast<float>(buffer.sampleRate)));
    for (size_t f = 1; f < gain.size(); ++f) gain[f] = std::min(gain[f], gain[f - 1] + (1.0f - gain[f - 1]) * release);
    // Running backwards lowers the gain ahead of a peak, so it is already down when the peak
    // arrives. The loop stops after writing frame 0 and does nothing for an empty or one-frame
    // clip.
    for (size_t f = gain.size(); f-- > 1;) gain[f - 1] = std::min(gain[f - 1], gain[f] + (1.0f - gain[f]) * attack);
    for (size_t f = 0; f < gain.size(); ++f) {
        for (size_t c = 0; c < channels; ++c) buffer.samples[f * channels + c] *= gain[f];
    }
}

}  // namespace Rimefold
