// Days as the daily challenge counts them (whole days since 0001-01-01, the proleptic
// Gregorian calendar): their year, month and day, and their "YYYY-MM-DD" text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Rimefold::Core {

// Days from 0001-01-01 to 1970-01-01.
inline constexpr int64_t DaysBeforeUnixEpoch = 719162;

struct CalendarDate {
    int64_t year = 1;
    int32_t month = 1;  // 1..12
    int32_t day = 1;    // 1..31
};

// Any day, however far from today (the arithmetic stays far from overflow).
CalendarDate DateOfDay(int64_t day);
// Years 1 to 9999 as "YYYY-MM-DD"; days outside them are clamped to those years.
std::string DayText(int64_t day);
// Exactly "YYYY-MM-DD" of a real date from 0001-01-01 to 9999-12-31; nothing otherwise.
std::optional<int64_t> DayOfText(std::string_view text);

}  // namespace Rimefold::Core
