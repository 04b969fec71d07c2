// CalendarDate: a day number of the game clock (whole days since 0001-01-01, see
// GameClock::Today) as a date on the Gregorian calendar, for the daily challenge's
// title and the board's "YYYY-MM-DD" dates.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Rimefold {

struct CalendarDate {
    int64_t year = 1;
    int32_t month = 1;  // 1..12
    int32_t day = 1;    // 1..31
};

CalendarDate DateOfDay(int64_t day);
// "2027-01-04" (years below 1 or above 9999 are written as they come).
std::string IsoDate(int64_t day);
// The day number of an "YYYY-MM-DD" date; nothing for anything else (a day the month lacks included).
std::optional<int64_t> DayOfIsoDate(std::string_view text);

}  // namespace Rimefold
