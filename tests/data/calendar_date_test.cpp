#include "data/calendar_date.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Rimefold {
namespace {

TEST(CalendarDateTest, DayNumbersAndDatesAgree) {
    struct Case {
        int64_t day;
        const char* iso;
    };
    // Day 0 is 0001-01-01; the others cross a leap day, a century that is not leap, and one that is.
    const Case cases[] = {{0, "0001-01-01"},       {719'162, "1970-01-01"}, {730'178, "2000-02-29"},
                          {730'179, "2000-03-01"}, {693'654, "1900-03-01"}, {739'000, "2024-04-25"},
                          {739'619, "2026-01-04"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iso);
        EXPECT_EQ(IsoDate(c.day), c.iso);
        EXPECT_EQ(DayOfIsoDate(c.iso), c.day);
    }
    for (int64_t day = 700'000; day < 760'000; day += 37) ASSERT_EQ(DayOfIsoDate(IsoDate(day)), day) << day;
}

TEST(CalendarDateTest, AnythingButAnExistingDateIsNoDate) {
    for (const char* text : {"", "2024-4-25", "2024-02-30", "2023-02-29", "1900-02-29", "2024-13-01", "2024-00-10",
                             "0000-01-01", "2024/04/25", "2024-04-25 ", "+024-04-25", "２024-04-25"}) {
        EXPECT_EQ(DayOfIsoDate(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace Rimefold
