// MoveResult: the record of one placement, handed to the caller to animate and score.
#pragma once

#include <cstdint>

#include "core/cheer.h"
#include "core/clear_info.h"
#include "core/outcome.h"
#include "core/piece.h"

namespace Rimefold::Core {

struct MoveResult {
    int32_t slot = 0;            // tray slot of the placed piece
    int32_t row = 0;             // board position of the piece's top-left corner
    int32_t col = 0;
    Piece piece;                 // the placed piece, no longer in the tray
    ClearInfo clear;             // what the placement and its sweep did
    int32_t points = 0;          // points of this move, already in the score
    int32_t chain = 0;           // the chain after this move; 0 when it has just been lost
    bool chainLost = false;      // this move ended a chain of 2 or more
    Cheer cheer = Cheer::None;   // None when nothing cleared
    bool boardEmptied = false;   // the clear left the board empty
    bool dealt = false;          // the tray ran empty and a new one was dealt
    Outcome outcome = Outcome::Playing;  // the session's outcome after the move
};

}  // namespace Rimefold::Core
