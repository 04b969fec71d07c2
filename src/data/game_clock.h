// GameClock: a date the game can trust for once-a-day rewards. The device clock
// is trusted only forward: the latest time seen is kept in the player record
// (clockHighWater), and while the device runs more than five minutes behind it
// the game clock stands at that mark and no new day begins.
//
// Times are 100-ns ticks since 0001-01-01 (platform/ticks.h), read from
// Clock::Current(). Reading the time may raise the mark in the record (in memory;
// it is stored with the next save). Main thread only.
#pragma once

#include <cstdint>

namespace Rimefold {

class GameClock {
public:
    static constexpr int64_t Tolerance = 3'000'000'000;  // 5 minutes

    // The trusted UTC time; raises the record's mark.
    static int64_t UtcNow();
    // Whole local days since 0001-01-01 of the trusted time.
    static int64_t Today();
    // Ticks from the trusted time to the next local midnight.
    static int64_t UntilTomorrow();
    // Local ticks at the start of that day number.
    static int64_t DateOf(int64_t day);
    // lastDay is before Today and the clock is not set back; -1 (never) counts as before.
    static bool IsNewDay(int64_t lastDay);
    // The device clock was last found more than Tolerance behind the mark.
    static bool ClockSetBack();
    // Starts a new run's state (ClockSetBack false); for tests.
    static void Reset();
};

}  // namespace Rimefold
