/*
 * Turns each stereo frame into a wet signal. The two inputs are summed to mono and fed to six
 * parallel combs per side, and each side's sum then runs through three allpasses in series. Width
 * comes from the right side's longer lines alone. The tail lives in those lines between calls, so
 * frames must be fed in order.
 */
#include "audio/synth/reverb.h"

namespace Rimefold {
namespace {

// Mutually prime delay lengths at 44.1 kHz; the right side is offset for width.
constexpr std::array<int32_t, 6> CombLengths = {1116, 1188, 1277, 1356, 1422, 1491};
constexpr std::array<int32_t, 3> AllpassLengths = {556, 441, 341};
constexpr int32_t StereoSpread = 23;

// Rounds down: 1116 at 48000 Hz gives 1214 samples. The rate must leave each line at least one
// sample, because Run reads before it checks the length.
size_t Scaled(int32_t length, int32_t sampleRate) {
    return static_cast<size_t>(static_cast<int64_t>(length) * sampleRate / 44100);
}

}  // namespace

Reverb::Reverb(int32_t sampleRate, ReverbSettings settings) : settings_(settings) {
    for (size_t i = 0; i < CombLengths.size(); ++i) {
        left_[i].line.assign(Scaled(CombLengths[i], sampleRate), 0.0f);
        right_[i].line.assign(Scaled(CombLengths[i] + StereoSpread, sampleRate), 0.0f);
    }
    for (size_t i = 0; i < AllpassLengths.size(); ++i) {
        leftDiffuse_[i].line.assign(Scaled(AllpassLengths[i], sampleRate), 0.0f);
        rightDiffuse_[i].line.assign(Scaled(AllpassLengths[i] + StereoSpread, sampleRate), 0.0f);
    }
}

// Reads the oldest sample, then overwrites that slot, so the delay equals the line's length. The
// one-pole low-pass in `store` dulls each lap, and feedback must stay below 1 for the tail to die
// away.
float Reverb::Run(Comb& comb, float in, float feedback, float damping) {
    const float out = comb.line[comb.at];
    comb.store = out * (1.0f - damping) + comb.store * damping;
    comb.line[comb.at] = in + comb.store * feedback;
    if (++comb.at == comb.line.size()) comb.at = 0;
    return out;
}

float Reverb::Run(Allpass& allpass, float in) {
    const float delayed = allpass.line[allpass.at];
    const float out = delayed - in;
    allpass.line[allpass.at] = in + delayed * 0.5f;
    if (++allpass.at == allpass.line.size()) allpass.at = 0;
    return out;
}

void Reverb::Process(float inLeft, float inRight, float& outLeft, float& outRight) {
    // At a feedback of 0.84 a comb raises a steady input 6.25 times and six are summed, hence the
    // small input scale.
    const float input = (inLeft + inRight) * 0.05f;
    float l = 0, r = 0;
    for (size_t i = 0; i < left_.size(); ++i) {
        l += Run(left_[i], input, settings_.roomSize, settings_.damping);
        r += Run(right_[i], input, settings_.roomSize, settings_.damping);
    }
    for (size_t i = 0; i < leftDiffuse_.size(); ++i) {
        l = Run(leftDiffuse_[i], l);
        r = Run(rightDiffuse_[i], r);
    }
    outLeft = l;
    outRight = r;
}

}  // namespace Rimefold
