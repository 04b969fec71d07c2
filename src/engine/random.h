// Random: the engine's random source for visual variety (particle spread,
// pitch jitter) and for seeds handed to the rules core. Not for game rules:
// the rules core has its own seeded generator. Seeded from the clock at start;
// tests may seed it for repeatable runs.
#pragma once

#include <cstdint>

namespace Rimefold {

class Random {
public:
    static void Seed(uint64_t seed);
    static float Value();                        // [0, 1)
    static float Range(float min, float max);    // [min, max); min when max <= min
    static int Range(int min, int maxExclusive); // min when maxExclusive <= min
    static int32_t NextSeed();                   // any non-negative 32-bit value
    static uint64_t NextBits();

private:
    static inline bool seeded_ = false;
    static inline uint64_t state_[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1};
};

}  // namespace Rimefold
