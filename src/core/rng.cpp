/*
 * Turns a seed into a 64-bit state; each draw comes from NextULong, which advances that state by
 * one step.
 */
#include "core/rng.h"

namespace Rimefold::Core {

namespace {
constexpr uint64_t Multiplier = 0x2545F4914F6CDD1DULL;
}

Rng::Rng(uint64_t seed) {
    uint64_t z = seed + 0x9E3779B97F4A7C15ULL;
    // Mixes the seed so that neighbouring seeds start from very different states.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z = z ^ (z >> 31);
    // xorshift never leaves state 0.
    state = z != 0 ? z : Multiplier;
}

uint64_t Rng::NextULong() {
    uint64_t x = state;
    x ^= x >> 12;
    x ^= x << 25;
    x ^= x >> 27;
    state = x;
    return x * Multiplier;
}

int32_t Rng::Next(int32_t max) {
    if (max < 2) return 0;
    return static_cast<int32_t>(NextULong() % static_cast<uint64_t>(max));
}

int32_t Rng::Range(int32_t min, int32_t maxExclusive) {
    // Worked in 64 bits because the distance between two int32_t values can exceed 32-bit range.
    const int64_t span = int64_t{maxExclusive} - int64_t{min};
    if (span < 2) return min;
    return static_cast<int32_t>(int64_t{min} +
                                static_cast<int64_t>(NextULong() % static_cast<uint64_t>(span)));
}

double Rng::NextDouble() {
    // Keeps the top 53 bits, a double's precision, so the largest result is just below 1.
    return static_cast<double>(NextULong() >> 11) * 0x1.0p-53;
}

bool Rng::Chance(double p) {
    // Written as a negation so that NaN is also refused without a draw.
    if (!(p > 0.0)) return false;
    return NextDouble() < p;
}

}  // namespace Rimefold::Core
