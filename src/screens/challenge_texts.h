// The daily challenge's words that carry a date or a time: its title, its date, and the
// time left until the next challenge opens.
#pragma once

#include <cstdint>
#include <string>

namespace Rimefold::ChallengeTexts {

// "4 January" in the current language; day: a game clock day number.
std::string Date(int64_t day);
// "Daily challenge · 4 January".
std::string Title(int64_t day);
// The whole seconds Countdown shows for `ticks`.
int64_t CountdownSeconds(int64_t ticks);
// "05:12:33": hours, minutes and seconds, rounded up to the next second; 0 and below read "00:00:00".
std::string Countdown(int64_t ticks);

}  // namespace Rimefold::ChallengeTexts
