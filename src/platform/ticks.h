// Time as 100-nanosecond ticks since 0001-01-01 00:00, the unit of every stored
// date and time span of the game (the player record keeps these numbers).
#pragma once

#include <cstdint>
#include <string>

namespace Rimefold::Ticks {

inline constexpr int64_t PerSecond = 10'000'000;
inline constexpr int64_t PerMinute = 60 * PerSecond;
inline constexpr int64_t PerHour = 60 * PerMinute;
inline constexpr int64_t PerDay = 24 * PerHour;
// 1970-01-01 00:00 UTC, the start of the C library's clock.
inline constexpr int64_t UnixEpoch = 621'355'968'000'000'000;

// A time span in the constant form [-][d.]hh:mm:ss[.fffffff]: days and the
// fraction appear only when not zero ("00:06:00", "1.02:03:04.5000000").
std::string FormatSpan(int64_t ticks);

}  // namespace Rimefold::Ticks
