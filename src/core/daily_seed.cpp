/*
 * Packs a day number into the low 48 bits under a tag, and reads it back only if the tag matches.
 */
#include "core/daily_seed.h"

namespace Rimefold::Core {
namespace {

constexpr uint64_t DailyTag = 0xDA11u;
constexpr int32_t TagShift = 48;
constexpr uint64_t DayMask = (uint64_t{1} << TagShift) - 1;

}  // namespace

// Masking keeps a negative or oversized day from altering the tag.
uint64_t DailySeed(int64_t day) { return (DailyTag << TagShift) | (static_cast<uint64_t>(day) & DayMask); }

std::optional<int64_t> DailyDayOf(uint64_t seed) {
    if ((seed >> TagShift) != DailyTag) return std::nullopt;
    return static_cast<int64_t>(seed & DayMask);
}

}  // namespace Rimefold::Core
