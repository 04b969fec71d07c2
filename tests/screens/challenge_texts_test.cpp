/*
 * Checks that the countdown text and its count of seconds round the same way, from the smallest to
 * the largest tick value.
 */
#include "screens/challenge_texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/ticks.h"

namespace Rimefold {
namespace {

// The result popup formats its countdown only when CountdownSeconds changes, so the two must agree.
TEST(ChallengeTextsTest, TheCountdownRoundsUpToWholeSecondsWithoutOverflow) {
    constexpr int64_t Max = std::numeric_limits<int64_t>::max();
    // A single tick already counts as a whole second, and negative time counts as zero. One tick
    // short of a day gives 86,400 seconds, shown as 24:00:00 and not wrapped to zero. For Max,
    // adding before dividing would overflow.
    const struct {
        int64_t ticks;
        int64_t seconds;
        const char* text;
    } cases[] = {
        {std::numeric_limits<int64_t>::min(), 0, "00:00:00"},
        {0, 0, "00:00:00"},
        {1, 1, "00:00:01"},
        {Ticks::PerSecond, 1, "00:00:01"},
        {Ticks::PerSecond + 1, 2, "00:00:02"},
        {Ticks::PerDay - 1, 86'400, "24:00:00"},
        {Max, Max / Ticks::PerSecond + 1, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChallengeTexts::CountdownSeconds(c.ticks), c.seconds) << c.ticks;
        // The largest value is checked in seconds only.
        if (c.text != nullptr) {
            EXPECT_EQ(ChallengeTexts::Countdown(c.ticks), c.text) << c.ticks;
        }
    }
}

}  // namespace
}  // namespace Rimefold
