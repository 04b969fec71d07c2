// The device's clocks: UTC wall time, the local time zone and real time since
// start. Everything reads them through Clock::Current(), so tests can install a
// clock of their own and move time by hand.
#pragma once

#include <cstdint>

namespace Rimefold {

class Clock {
public:
    virtual ~Clock() = default;

    // UTC now in 100-ns ticks since 0001-01-01 00:00 (platform/ticks.h).
    virtual int64_t UtcNowTicks() const = 0;
    // The local zone's offset from UTC at the UTC instant given, daylight saving included.
    virtual int64_t LocalOffsetTicks(int64_t utcTicks) const = 0;
    // Monotonic seconds since the program started; never goes back.
    virtual double RealTimeSeconds() const = 0;

    // The clock in use: the installed one, else the system clock.
    static const Clock& Current();
    // Installs a clock (not owned; it must outlive its use). nullptr restores the system clock.
    static void Install(const Clock* clock);
};

// The device's own clocks: the C++ clocks and the C library's time zone.
class SystemClock final : public Clock {
public:
    int64_t UtcNowTicks() const override;
    int64_t LocalOffsetTicks(int64_t utcTicks) const override;
    double RealTimeSeconds() const override;
};

}  // namespace Rimefold
