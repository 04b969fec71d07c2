// Noise: a small seeded white-noise source, so every build makes the same clips.
#pragma once

#include <cstdint>

namespace Rimefold {

class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}

    // The next sample, uniform in -1 … 1.
    float Next() { return static_cast<float>(NextBits() >> 8) * (2.0f / 16777216.0f) - 1.0f; }
    // Uniform in lo … hi.
    float Between(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }

private:
    uint32_t NextBits() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

    uint32_t state_;
};

}  // namespace Rimefold
