// HandClock: the wall clock a test sets by hand (UTC and the local offset), so that no test
// depends on the real date or time of day. Real time runs on as the system's, for what waits
// on it: frame loops, transports, servers.
//
// Install it with Clock::Install and remove it (Clock::Install(nullptr)) before it goes.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace Rimefold::Testing {

class HandClock final : public Clock {
public:
    explicit HandClock(int64_t utcTicks = 0, int64_t offsetTicks = 0) : utc(utcTicks), offset(offsetTicks) {}

    int64_t utc;     // now, in ticks (platform/ticks.h)
    int64_t offset;  // local time minus UTC

    int64_t UtcNowTicks() const override { return utc; }
    int64_t LocalOffsetTicks(int64_t) const override { return offset; }
    double RealTimeSeconds() const override { return system_.RealTimeSeconds(); }

private:
    SystemClock system_;
};

}  // namespace Rimefold::Testing
