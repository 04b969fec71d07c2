/*
 * Pins the generator to exact numbers, so a changed seeding or step fails here. Known states and
 * outputs come first; then each kind of draw is rebuilt from one raw 64-bit output of a twin
 * generator with the same seed. The rest covers requests that must leave the state alone, copies
 * that fork, and the bounds of the values.
 */
#include "core/rng.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace Rimefold::Core {
namespace {

struct KnownSequence {
    uint64_t seed;
    uint64_t state;
    uint64_t first[3];
};

// Worked out by hand from the SplitMix64 seeding and xorshift64* steps.
constexpr KnownSequence Known[] = {
    {0, 0xE220A8397B1DCDAFULL, {0x7BBCB40D550682D0ULL, 0xDE7FE413D00CC9FDULL, 0xB3C638353C668C91ULL}},
    {1, 0x910A2DEC89025CC1ULL, {0x4B46A55DF3611B9BULL, 0xD7E1F1410E763EF4ULL, 0x5F14EC66975F9B06ULL}},
    {42, 0xBDD732262FEB6E95ULL, {0x31B0ECE7C4F697A2ULL, 0x9008A3B1CB686F03ULL, 0x7C7173ABD97BE16FULL}},
    {UINT64_MAX, 0xE4D971771B652C20ULL, {0x079CE65D09240E13ULL, 0x1587F139EB004B7FULL, 0x3190CF0B897A2433ULL}},
};

TEST(RngTest, SeedsAndFirstOutputsMatchKnownValues) {
    for (const KnownSequence& known : Known) {
        Rng rng(known.seed);
        EXPECT_EQ(rng.state, known.state) << "seed " << known.seed;
        for (uint64_t expected : known.first) EXPECT_EQ(rng.NextULong(), expected) << "seed " << known.seed;
    }
}

TEST(RngTest, SeedThatMixesToZeroGetsTheFixedState) {
    // seed + golden ratio wraps to 0, and the mix of 0 is 0.
    Rng rng(0x61C8864680B583EBULL);
    // A zero state would stay zero through every xorshift step and give only zeros, so seeding has
    // to put a nonzero constant in its place.
    EXPECT_EQ(rng.state, 0x2545F4914F6CDD1DULL);
    EXPECT_NE(rng.NextULong(), 0u);
}

TEST(RngTest, DegenerateRequestsReturnWithoutDrawing) {
    Rng rng(7);
    const uint64_t before = rng.state;
    EXPECT_EQ(rng.Next(0), 0);
    EXPECT_EQ(rng.Next(1), 0);
    EXPECT_EQ(rng.Next(-5), 0);
    // The upper bound is exclusive, so 5 to 6 holds only 5; an empty or reversed span gives the
    // lower bound back.
    EXPECT_EQ(rng.Range(5, 6), 5);
    EXPECT_EQ(rng.Range(5, 5), 5);
    EXPECT_EQ(rng.Range(5, -3), 5);
    EXPECT_FALSE(rng.Chance(0.0));
    EXPECT_FALSE(rng.Chance(-1.0));
    EXPECT_FALSE(rng.Chance(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(rng.state, before);
}

TEST(RngTest, DrawsAreDerivedFromTheSameOutput) {
    Rng a(99);
    Rng b(99);
    const uint64_t out = a.NextULong();
    EXPECT_EQ(b.Next(37), static_cast<int32_t>(out % 37));

    Rng c(99);
    // The span is 10 - (-10) = 20, so the remainder is 0 to 19 and the result -10 to 9.
    EXPECT_EQ(c.Range(-10, 10), -10 + static_cast<int32_t>(out % 20));

    Rng d(99);
    // Dropping 11 bits leaves 53, which a double holds exactly, and the divisor is 2^53, so the
    // result stays below 1.
    EXPECT_EQ(d.NextDouble(), static_cast<double>(out >> 11) / 9007199254740992.0);
}

TEST(RngTest, SameSeedGivesSameSequenceAndCopiesFork) {
    Rng a(123456789);
    Rng b(123456789);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.NextULong(), b.NextULong());

    Rng fork = a;
    EXPECT_EQ(fork.Next(1000), a.Next(1000));
    EXPECT_NE(Rng(1).NextULong(), Rng(2).NextULong());
}

TEST(RngTest, ValuesStayInTheirRanges) {
    Rng rng(5);
    for (int i = 0; i < 20000; ++i) {
        const double d = rng.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        const int32_t n = rng.Next(6);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 6);
        const int32_t r = rng.Range(-3, 4);
        ASSERT_GE(r, -3);
        ASSERT_LT(r, 4);
    }
    // The full 32-bit span must not overflow.
    const int32_t wide = rng.Range(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    // The span is 4294967295 here, more than an int32_t can hold.
    EXPECT_LT(wide, std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(rng.Chance(1.0));
}

}  // namespace
}  // namespace Rimefold::Core
