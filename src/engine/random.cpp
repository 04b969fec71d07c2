/*
 * Draws pseudo-random numbers from one shared state. Seed fills its four words and the other draws
 * all go through NextBits, so the same seed and order of calls repeat the same values.
 */
#include "engine/random.h"

#include <chrono>

namespace Rimefold {
namespace {

// Advances x itself, so the four calls in Seed yield different words.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(uint64_t seed) {
    seeded_ = true;
    for (uint64_t& s : state_) s = SplitMix(seed);
}

uint64_t Random::NextBits() {
    // Seeded from the clock before the first draw, unless someone seeded it first.
    if (!seeded_) Seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // xoshiro256**
    const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

// Keeps 24 bits, which a float holds exactly; the largest result is 16777215/16777216, below 1.
float Random::Value() { return static_cast<float>(NextBits() >> 40) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) {
    if (max <= min) return min;
    const float v = min + (max - min) * Value();
    // Rounding can lift v to max, which the range excludes.
    return v < max ? v : min;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened first: INT_MIN to INT_MAX spans 4294967295, too much for an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextBits() % span));
}

int32_t Random::NextSeed() { return static_cast<int32_t>(NextBits() >> 33); }

}  // namespace Rimefold
