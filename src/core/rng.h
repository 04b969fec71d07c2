// Rng: the seeded generator behind every random choice of the rules core (xorshift64*,
// seeded through the SplitMix64 output function). A value type: copy it to fork a sequence.
// The order of draws is part of the game: the same seed and moves must deal the same trays.
#pragma once

#include <cstdint>

namespace Rimefold::Core {

struct Rng {
    explicit Rng(uint64_t seed);

    uint64_t state = 0;  // never 0 once seeded; stored in snapshots and restored exactly

    uint64_t NextULong();
    // An integer in [0, max); 0 without a draw when max < 2.
    int32_t Next(int32_t max);
    // An integer in [min, maxExclusive); min without a draw when the range holds fewer than 2.
    int32_t Range(int32_t min, int32_t maxExclusive);
    // A double in [0, 1).
    double NextDouble();
    // True with probability p; false without a draw when p is not above 0.
    bool Chance(double p);
};

}  // namespace Rimefold::Core
