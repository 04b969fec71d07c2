// Outcome: the state of a game. Won is final; Stuck and OutOfMoves can return to Playing
// through a second chance.
#pragma once

#include <cstdint>

namespace Rimefold::Core {

enum class Outcome : int32_t {
    Playing = 0,
    Won = 1,
    Stuck = 2,       // no piece of the tray fits anywhere
    OutOfMoves = 3,  // the level's move limit is used up
};

}  // namespace Rimefold::Core
