// Day numbers and their dates: the text the board's addresses carry reads back to the day
// the daily seed holds, and nothing else reads as a date.
#include "core/calendar_day.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

namespace Rimefold::Core {
namespace {

TEST(CalendarDay, DatesAndDaysAgree) {
    struct Case {
        const char* text;
        int64_t day;
    };
    const Case cases[] = {{"0001-01-01", 0},      {"1970-01-01", DaysBeforeUnixEpoch},
                          {"2000-02-29", 730178}, {"2026-12-24", 739973},
                          {"2027-01-04", 739984}, {"9999-12-31", 3652058}};
    for (const Case& c : cases) {
        EXPECT_EQ(DayOfText(c.text), c.day) << c.text;
        EXPECT_EQ(DayText(c.day), c.text);
    }
    for (int64_t day = 738000; day < 740000; ++day) EXPECT_EQ(DayOfText(DayText(day)), day);
}

TEST(CalendarDay, DayNumbersBecomeTheirDates) {
    struct Case {
        int64_t day;
        const char* date;
    };
    // Day 0 is 0001-01-01; the others cross a leap day, a century that is not leap, and one that
    // is, and go past the years a date's text can hold.
    const Case cases[] = {{0, "0001-01-01"},       {719'162, "1970-01-01"},    {730'178, "2000-02-29"},
                          {730'179, "2000-03-01"}, {693'654, "1900-03-01"},    {739'000, "2024-04-25"},
                          {739'619, "2026-01-04"}, {3'652'059, "10000-01-01"}, {-1, "0000-12-31"}};
    for (const Case& c : cases) {
        const CalendarDate d = DateOfDay(c.day);
        char text[32];
        std::snprintf(text, sizeof text, "%04lld-%02d-%02d", static_cast<long long>(d.year), d.month, d.day);
        EXPECT_EQ(std::string(text), c.date) << c.day;
    }
    // A stored day number from a damaged save still gives some date, without overflow.
    for (const int64_t far : {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()}) {
        const CalendarDate d = DateOfDay(far);
        EXPECT_TRUE(d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= 31) << far;
    }
}

TEST(CalendarDay, OnlyARealDateInItsOneFormReads) {
    for (const char* text : {"", "2027-1-04", "2027-01-4", "2027/01/04", "2027-02-29", "1900-02-29", "2027-13-01",
                             "2027-00-10", "2027-04-31", "0000-12-31", "+027-01-04", "2027-01-04 ", "２０２７-01-04"}) {
        EXPECT_FALSE(DayOfText(text)) << text;
    }
    EXPECT_EQ(DayText(-5), "0001-01-01");
    EXPECT_EQ(DayText(99999999), "9999-12-31");
}

}  // namespace
}  // namespace Rimefold::Core
