// CalendarDate: a day number of the game clock (whole days since 0001-01-01, see
// GameClock::Today) as year, month and day on the Gregorian calendar, for the daily
// challenge's title. Its "YYYY-MM-DD" text is Core::DayText.
#pragma once

#include <cstdint>

namespace Rimefold {

struct CalendarDate {
    int64_t year = 1;
    int32_t month = 1;  // 1..12
    int32_t day = 1;    // 1..31
};

CalendarDate DateOfDay(int64_t day);

}  // namespace Rimefold
