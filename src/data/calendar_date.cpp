#include "data/calendar_date.h"

namespace Rimefold {
namespace {

// 1970-01-01 counted from 0001-01-01; the conversions below count from 1970 on 400-year eras.
constexpr int64_t UnixDay = 719'162;

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b < 0 ? 1 : 0); }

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

}  // namespace Rimefold
