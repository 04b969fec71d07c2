// ScoreRules: the tunable numbers behind the points of a move and the chain rule.
#pragma once

#include <cstdint>

namespace Rimefold::Core {

struct ScoreRules {
    int32_t perBlockPlaced = 1;    // points per cell of the placed piece
    int32_t perBlockCleared = 10;  // points per cleared cell and line
    float chainStep = 0.25f;       // extra multiplier per chain step beyond the first
    int32_t chainGrace = 3;        // non-clearing moves in a row after which the chain is lost
    int32_t clearBoardBonus = 300; // bonus when a clear leaves the board empty

    ScoreRules Copy() const { return *this; }
};

}  // namespace Rimefold::Core
