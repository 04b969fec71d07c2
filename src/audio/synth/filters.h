// Filters of the synthesiser: a state-variable filter (low, band and high pass
// from one topology-preserving structure, stable while its cutoff moves) and a
// one-pole smoother.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Rimefold {

struct FilterOutputs {
    float low = 0;
    float band = 0;
    float high = 0;
};

class StateVariableFilter {
public:
    StateVariableFilter(float cutoffHz, float q, float sampleRate) : sampleRate_(sampleRate) { Tune(cutoffHz, q); }

    // Moves the cutoff; cheap enough to call every few samples for sweeps.
    void Tune(float cutoffHz, float q) {
        const float limited = std::clamp(cutoffHz, 10.0f, sampleRate_ * 0.45f);
        const float g = std::tan(std::numbers::pi_v<float> * limited / sampleRate_);
        k_ = 1.0f / std::max(q, 0.05f);
        a1_ = 1.0f / (1.0f + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }

    FilterOutputs Process(float in) {
        const float v3 = in - ic2_;
        const float v1 = a1_ * ic1_ + a2_ * v3;
        const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        return {v2, v1, in - k_ * v1 - v2};
    }

private:
    float sampleRate_;
    float k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0;
    float ic1_ = 0, ic2_ = 0;
};

}  // namespace Rimefold
