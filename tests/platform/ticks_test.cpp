/*
 * Checks the text form of time spans, from zero to the most negative tick count.
 */
#include "platform/ticks.h"

#include <gtest/gtest.h>

namespace Rimefold {
namespace {

TEST(TicksTest, FormatSpanShowsDaysAndFractionOnlyWhenNotZero) {
    // A second has ten million ticks, so 5'000'000 reads .5000000 and one tick .0000001. INT64_MIN
    // has no positive counterpart, so it would overflow if simply negated.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "00:00:00"},
        {6 * Ticks::PerMinute, "00:06:00"},
        {Ticks::PerDay + 2 * Ticks::PerHour + 3 * Ticks::PerMinute + 4 * Ticks::PerSecond + 5'000'000,
         "1.02:03:04.5000000"},
        {Ticks::PerSecond + 1, "00:00:01.0000001"},
        {-(90 * Ticks::PerSecond), "-00:01:30"},
        {12 * Ticks::PerDay, "12.00:00:00"},
        {INT64_MIN, "-10675199.02:48:05.4775808"},
    };
    for (const auto& [ticks, text] : cases) EXPECT_EQ(Ticks::FormatSpan(ticks), text) << ticks;
}

}  // namespace
}  // namespace Rimefold
