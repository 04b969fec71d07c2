/*
 * Builds the daily challenge's title, date and countdown strings from day numbers and ticks, with
 * the wording taken from the string table.
 */
#include "screens/challenge_texts.h"

#include <cstdio>

#include "core/calendar_day.h"
#include "loc/loc.h"
#include "platform/ticks.h"

namespace Rimefold::ChallengeTexts {

std::string Date(int64_t day) {
    const Core::CalendarDate date = Core::DateOfDay(day);
    return Loc::Format("date_day_month", static_cast<int64_t>(date.day),
                       Loc::Get("month_" + std::to_string(date.month)));
}

std::string Title(int64_t day) { return Loc::Format("daily_title", Date(day)); }

// Rounds up: 1 tick and exactly one second both give 1, one tick more gives 2. Subtracting before
// the division keeps the largest tick values from overflowing.
int64_t CountdownSeconds(int64_t ticks) { return ticks <= 0 ? 0 : (ticks - 1) / Ticks::PerSecond + 1; }

std::string Countdown(int64_t ticks) {
    const int64_t seconds = CountdownSeconds(ticks);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

}  // namespace Rimefold::ChallengeTexts
