#include "data/calendar_date.h"

#include <cstdio>

namespace Rimefold {
namespace {

// 1970-01-01 counted from 0001-01-01; the conversions below count from 1970 on 400-year eras.
constexpr int64_t UnixDay = 719'162;

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b < 0 ? 1 : 0); }

int64_t DaysFromCivil(int64_t y, int32_t m, int32_t d) {
    y -= m <= 2 ? 1 : 0;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t mp = (m + 9) % 12;
    const int64_t doy = (153 * mp + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146'097 + doe - 719'468;
}

int32_t DaysInMonth(int64_t year, int32_t month) {
    static constexpr int32_t Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : Days[month - 1];
}

}  // namespace

CalendarDate DateOfDay(int64_t day) {
    // Kept far from the ends of int64 so the era arithmetic cannot overflow.
    constexpr int64_t Limit = int64_t{1} << 50;
    const int64_t z = (day < -Limit ? -Limit : day > Limit ? Limit : day) - UnixDay + 719'468;
    const int64_t era = FloorDiv(z, 146'097);
    const int64_t doe = z - era * 146'097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const auto d = static_cast<int32_t>(doy - (153 * mp + 2) / 5 + 1);
    const auto m = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
    const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return {y, m, d};
}

std::string IsoDate(int64_t day) {
    const CalendarDate date = DateOfDay(day);
    char text[40];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d", static_cast<long long>(date.year), date.month, date.day);
    return text;
}

std::optional<int64_t> DayOfIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int64_t fields[3] = {0, 0, 0};
    const size_t starts[3] = {0, 5, 8};
    const size_t lengths[3] = {4, 2, 2};
    for (size_t f = 0; f < 3; ++f) {
        for (size_t i = starts[f]; i < starts[f] + lengths[f]; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            fields[f] = fields[f] * 10 + (text[i] - '0');
        }
    }
    const auto month = static_cast<int32_t>(fields[1]);
    const auto day = static_cast<int32_t>(fields[2]);
    if (fields[0] < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(fields[0], month)) return std::nullopt;
    return DaysFromCivil(fields[0], month, day) + UnixDay;
}

}  // namespace Rimefold
