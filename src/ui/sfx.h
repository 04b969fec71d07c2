// Sfx: the names of the game's sound effects. The values are stable: callers
// and the clip table of the sound bank are indexed by them.
#pragma once

#include <cstdint>

namespace Rimefold {

enum class Sfx : int32_t {
    Click = 0,
    Popup = 1,
    Lift = 2,
    Drop = 3,
    Nope = 4,
    Clear = 5,
    Chain = 6,
    Cheer = 7,
    Gem = 8,
    Crack = 9,
    Shatter = 10,
    Turn = 11,
    Pick = 12,
    Refresh = 13,
    Win = 14,
    Lose = 15,
    Coins = 16,
    Reward = 17,
    Error = 18,
    Unlock = 19,
    Star = 20,
};

inline constexpr int32_t SfxCount = 21;

// The lower-case name of an effect ("click", "shatter"), used for file names and logs;
// empty for a value outside the enumeration.
const char* SfxName(Sfx s);

}  // namespace Rimefold
