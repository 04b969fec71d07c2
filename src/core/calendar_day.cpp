/*
 * Converts between day numbers, dates and text with integer arithmetic alone. Both directions work
 * in 400-year eras whose years begin in March, so a leap day falls at the end of its year and one
 * formula covers the month lengths. DayText clamps its day, then formats what DateOfDay yields;
 * DayOfText validates the text before DaysFromCivil turns it back into a day number.
 */
#include "core/calendar_day.h"

#include <algorithm>

namespace Rimefold::Core {
namespace {

constexpr int64_t LastDay = 3652058;  // 9999-12-31

// The civil-calendar conversions on days since 1970-01-01, valid far beyond years 1 to 9999.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

int64_t DaysInMonth(int64_t y, int64_t m) {
    static constexpr int64_t Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : Days[m - 1];
}

}  // namespace

CalendarDate DateOfDay(int64_t day) {
    constexpr int64_t Limit = int64_t{1} << 50;
    // The clamp keeps the sums below from overflowing. Day 0 gives z = 306, then month index 10
    // and day 1, which is January 1 of year 1.
    const int64_t z = std::clamp(day, -Limit, Limit) - DaysBeforeUnixEpoch + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    // The last term holds the era's final day in year 399: day 146096 gives 145999 / 365 = 399,
    // where 146000 would give 400.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const auto d = static_cast<int32_t>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const auto m = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
    return {yearOfEra + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

std::string DayText(int64_t day) {
    const auto [y, m, d] = DateOfDay(std::clamp<int64_t>(day, 0, LastDay));
    std::string text = "0000-00-00";
    const auto put = [&text](size_t at, int64_t value, size_t width) {
        for (size_t i = 0; i < width; ++i, value /= 10) text[at + width - 1 - i] = static_cast<char>('0' + value % 10);
    };
    put(0, y, 4);
    put(5, m, 2);
    put(8, d, 2);
    return text;
}

std::optional<int64_t> DayOfText(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int64_t parts[3] = {0, 0, 0};
    const size_t starts[3] = {0, 5, 8};
    const size_t widths[3] = {4, 2, 2};
    for (size_t p = 0; p < 3; ++p) {
        for (size_t i = starts[p]; i < starts[p] + widths[p]; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            parts[p] = parts[p] * 10 + (text[i] - '0');
        }
    }
    const auto [y, m, d] = parts;
    // The month range is tested before DaysInMonth uses m as a table index; 2023-02-29 fails on
    // the last test.
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return std::nullopt;
    return DaysFromCivil(y, m, d) + DaysBeforeUnixEpoch;
}

}  // namespace Rimefold::Core
