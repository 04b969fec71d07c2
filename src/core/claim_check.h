// Judging the score a shared game claims: the rules it names, then a replay of every
// action under the rules given. Anyone who checks a code (rimefold-bot verify, the daily
// board) judges it by this one function, so they never disagree.
#pragma once

#include <cstdint>

#include "core/game_code.h"
#include "core/replay.h"

namespace Rimefold::Core {

enum class ClaimProblem {
    None,
    OtherRules,     // the code names rules other than the ones given
    MoveRefused,    // an action the game would not have allowed
    PointsNoMoves,  // no action, yet a score above 0
    ScoreMismatch,  // the replay ends on another score than the claim
};

struct ClaimCheck {
    ClaimProblem problem = ClaimProblem::None;
    int32_t refusedMove = -1;  // MoveRefused: index of the action
    int32_t score = 0;         // the replay's score, as far as it went
    int32_t piecesPlaced = 0;
    int32_t boostersUsed = 0;   // turns, picks and refreshes
    int32_t secondChances = 0;  // thaws and added moves
    bool finished = false;      // the replay ended on a game that is over
};

ClaimCheck CheckClaim(const SharedGame& game, const ReplayRules& rules);

}  // namespace Rimefold::Core
