#include "data/calendar_date.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/calendar_day.h"

namespace Rimefold {
namespace {

std::string Text(const CalendarDate& d) {
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d", static_cast<long long>(d.year), d.month, d.day);
    return text;
}

TEST(CalendarDateTest, DayNumbersBecomeTheirDates) {
    struct Case {
        int64_t day;
        const char* date;
    };
    // Day 0 is 0001-01-01; the others cross a leap day, a century that is not leap, and one that is.
    const Case cases[] = {{0, "0001-01-01"},       {719'162, "1970-01-01"}, {730'178, "2000-02-29"},
                          {730'179, "2000-03-01"}, {693'654, "1900-03-01"}, {739'000, "2024-04-25"},
                          {739'619, "2026-01-04"}};
    for (const Case& c : cases) EXPECT_EQ(Text(DateOfDay(c.day)), c.date) << c.day;
    // The board's dates name the same days.
    for (int64_t day = 700'000; day < 760'000; day += 37) ASSERT_EQ(Text(DateOfDay(day)), Core::DayText(day)) << day;
}

}  // namespace
}  // namespace Rimefold
