// How the pack is laid out for players: chapters of 20 on the levels map, a hard level
// closing every ten.
#pragma once

#include <cstdint>

namespace Rimefold::PackLayout {

inline constexpr int32_t PerChapter = 20;
inline constexpr int32_t HardEvery = 10;

// Chapter of a level number, from 1.
constexpr int32_t ChapterOf(int32_t number) { return (number - 1) / PerChapter + 1; }
constexpr bool IsHard(int32_t number) { return number > 0 && number % HardEvery == 0; }

}  // namespace Rimefold::PackLayout
