// Booster: the three boosters, also the index into the player's booster stock.
#pragma once

#include <cstdint>
#include <string_view>

namespace Rimefold {

enum class Booster : int32_t {
    Turn = 0,     // turns a tray piece a quarter clockwise
    Pick = 1,     // breaks one block of the board
    Refresh = 2,  // deals three new pieces that can all be placed
};

inline constexpr int BoosterCount = 3;

// The enumerator's name ("Turn", "Pick", "Refresh"), as log lines show it.
constexpr std::string_view BoosterName(Booster b) {
    switch (b) {
        case Booster::Turn: return "Turn";
        case Booster::Pick: return "Pick";
        case Booster::Refresh: return "Refresh";
    }
    return "Refresh";
}

}  // namespace Rimefold
