// The daily challenge's seed: one Classic deal per calendar day, the same for every
// player. The seed carries its day in plain sight (a tag in the high bits, the day
// number below), so any code made from a daily game says which day it was; ordinary
// seeds (clock ticks mixed with a random number) stay below 2^62 and never carry the tag.
#pragma once

#include <cstdint>
#include <optional>

namespace Rimefold::Core {

// day: whole days since 0001-01-01 on the player's local calendar.
uint64_t DailySeed(int64_t day);
// The day of a daily seed; nothing for any other seed.
std::optional<int64_t> DailyDayOf(uint64_t seed);

}  // namespace Rimefold::Core
