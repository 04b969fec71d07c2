/*
 * Checks how the Classic score sets the dealer's weights: a ramp from Gentle at score 0 to Tough
 * at the ramp score, held there afterwards.
 */
#include "core/classic_settings.h"

#include <gtest/gtest.h>

namespace Rimefold::Core {
namespace {

// Compares field by field with a tolerance of a few float steps, where operator== would demand
// exact equality.
void ExpectNear(const DealerSettings& actual, const DealerSettings& expected, const char* what) {
    EXPECT_FLOAT_EQ(actual.small, expected.small) << what;
    EXPECT_FLOAT_EQ(actual.medium, expected.medium) << what;
    EXPECT_FLOAT_EQ(actual.large, expected.large) << what;
    EXPECT_FLOAT_EQ(actual.huge, expected.huge) << what;
    EXPECT_FLOAT_EQ(actual.fairChance, expected.fairChance) << what;
    EXPECT_FLOAT_EQ(actual.helpChance, expected.helpChance) << what;
}

// The ramp mixes in single precision, so its end lands within a rounding step of Tough.
TEST(ClassicSettingsAt, RampsFromGentleToToughAndStays) {
    const ClassicSettings ramp;
    EXPECT_EQ(ramp.At(0), DealerSettings::Gentle());
    EXPECT_EQ(ramp.At(-100), DealerSettings::Gentle());
    ExpectNear(ramp.At(6000), DealerSettings::Tough(), "at the ramp score");
    ExpectNear(ramp.At(1000000), DealerSettings::Tough(), "far beyond");
    ExpectNear(ramp.At(3000), DealerSettings::Lerp(DealerSettings::Gentle(), DealerSettings::Tough(), 0.5f),
               "halfway");
    // Halfway is the mean of each pair, such as (0.8 + 2.5) / 2 = 1.65 for huge. Written as
    // numbers, it does not rely on Lerp being right.
    ExpectNear(ramp.At(3000), {2.0f, 4.0f, 4.0f, 1.65f, 0.875f, 0.285f}, "halfway values");
}

TEST(ClassicSettingsAt, NoRampMeansToughAtOnce) {
    // A ramp of zero or less has no length to divide by, so every score gets Tough, even a
    // negative one.
    for (int32_t rampScore : {0, -10}) {
        ClassicSettings ramp;
        ramp.rampScore = rampScore;
        ExpectNear(ramp.At(0), DealerSettings::Tough(), "score 0");
        ExpectNear(ramp.At(-50), DealerSettings::Tough(), "negative score");
    }
}

}  // namespace
}  // namespace Rimefold::Core
