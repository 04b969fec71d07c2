// Envelopes of the synthesiser. Attacks rise along a raised cosine so that no
// note starts with a click; decays are exponential, as struck things ring out.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Rimefold {

// 0 … 1 along a raised cosine over `seconds`; 1 afterwards.
inline float SoftRise(double t, double seconds) {
    if (t <= 0) return 0.0f;
    if (t >= seconds) return 1.0f;
    return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * t / seconds));
}

// A struck sound: a soft rise, then an exponential fall with the given time constant.
inline float Strike(double t, double attack, double decay) {
    if (t < attack) return SoftRise(t, attack);
    return static_cast<float>(std::exp(-(t - attack) / decay));
}

// A held note: rises over attack, settles from 1 to sustain over decay, and once
// the note's length has passed falls to silence over release.
struct Adsr {
    double attack = 0.01;
    double decay = 0.1;
    float sustain = 1.0f;
    double release = 0.2;

    float Level(double t, double length) const {
        if (t < 0) return 0.0f;
        float held = t < attack ? SoftRise(t, attack)
                                : sustain + (1.0f - sustain) * static_cast<float>(std::exp(-(t - attack) / decay));
        if (t <= length) return held;
        const double after = t - length;
        if (after >= release) return 0.0f;
        return held * (1.0f - SoftRise(after, release));
    }

    double Duration(double length) const { return length + release; }
};

}  // namespace Rimefold
