// Day numbers and their dates: the text the board's addresses carry reads back to the day
// the daily seed holds, and nothing else reads as a date.
#include "core/calendar_day.h"

#include <gtest/gtest.h>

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
