/*
 * Checks the system clock against the C library's time and against limits that hold on any
 * machine, then checks that another clock can take its place. The installed clock is shared by the
 * whole process, so a test that installs one also has to remove it.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <ctime>

#include "platform/ticks.h"

namespace Rimefold {
namespace {

TEST(SystemClockTest, UtcTicksCountFromTheYearOne) {
    const SystemClock clock;
    const int64_t unixSeconds = static_cast<int64_t>(std::time(nullptr));
    const int64_t ticks = clock.UtcNowTicks();
    const int64_t seconds = (ticks - Ticks::UnixEpoch) / Ticks::PerSecond;
    // The two readings are taken one after the other and both drop fractions, so they may differ
    // by a second.
    EXPECT_NEAR(static_cast<double>(seconds), static_cast<double>(unixSeconds), 2.0);
    // 2000-01-01 00:00 UTC is 630822816000000000 ticks; any run of this test is later.
    EXPECT_GT(ticks, 630'822'816'000'000'000);
}

TEST(SystemClockTest, LocalOffsetIsWithinAnyRealZone) {
    const SystemClock clock;
    const int64_t offset = clock.LocalOffsetTicks(clock.UtcNowTicks());
    // Real zones run from UTC-12 to UTC+14.
    EXPECT_LE(offset, 14 * Ticks::PerHour);
    EXPECT_GE(offset, -12 * Ticks::PerHour);
    EXPECT_EQ(offset % Ticks::PerMinute, 0);
}

TEST(SystemClockTest, RealTimeNeverGoesBack) {
    const SystemClock clock;
    const double first = clock.RealTimeSeconds();
    EXPECT_GE(first, 0.0);
    EXPECT_GE(clock.RealTimeSeconds(), first);
}

class FixedClock final : public Clock {
public:
    int64_t UtcNowTicks() const override { return 42; }
    int64_t LocalOffsetTicks(int64_t) const override { return 0; }
    double RealTimeSeconds() const override { return 7.0; }
};

TEST(ClockTest, InstalledClockReplacesTheSystemClockUntilRemoved) {
    const FixedClock fixed;
    Clock::Install(&fixed);
    EXPECT_EQ(Clock::Current().UtcNowTicks(), 42);
    // Installing null brings the system clock back; it must happen before the local fixed clock
    // goes out of scope.
    Clock::Install(nullptr);
    EXPECT_GT(Clock::Current().UtcNowTicks(), Ticks::UnixEpoch);
}

}  // namespace
}  // namespace Rimefold
