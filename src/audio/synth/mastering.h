// Mastering steps every clip goes through before the game plays it.
#pragma once

#include "audio/synth/pcm_buffer.h"

namespace Rimefold {

// Removes any DC offset with a gentle high-pass (about 20 Hz).
void RemoveDc(PcmBuffer& buffer);

// Fades the first and last few milliseconds so a clip never starts or ends with a click.
void FadeEdges(PcmBuffer& buffer, double fadeInSeconds, double fadeOutSeconds);

// The loudest 50-ms stretch of the clip, as RMS over all channels (0 … 1).
float PeakWindowRms(const PcmBuffer& buffer);
// The largest absolute sample.
float PeakLevel(const PcmBuffer& buffer);

// Scales the clip so that its loudest 50 ms reach `rmsTarget`, unless that would
// push a peak above `peakLimit`; then the peak sets the gain.
void MatchLoudness(PcmBuffer& buffer, float rmsTarget, float peakLimit);

// A loop's tone on a small speaker: a low shelf takes weight out below
// `lowHz` (a phone cannot play it, yet it uses up the loudness budget) and a
// high shelf lifts everything above `highHz`. Both filters are warmed up on
// the loop's end first, so the loop point stays seamless.
struct LoopTone {
    float lowHz = 120;
    float lowGain = 1;   // below lowHz, as a factor of the level
    float highHz = 3500;
    float highGain = 1;  // above highHz
};
void ShapeLoopTone(PcmBuffer& loop, const LoopTone& tone);

// Brings every peak down to `ceiling` with a smooth gain curve (about 1 ms in,
// 40 ms out) instead of clipping, so short transients give way without distortion.
// Not for loops: the gain curve does not wrap round the loop point.
void LimitPeaks(PcmBuffer& buffer, float ceiling);

}  // namespace Rimefold
