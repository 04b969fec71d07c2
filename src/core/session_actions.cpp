// Applying a logged action the way the game screen would have: each one only when the
// game allows it at that moment, so a replay refuses what no player could have done.
#include "core/session.h"

namespace Rimefold::Core {

bool Session::Apply(const GameAction& action) {
    const bool playing = outcome_ == Core::Outcome::Playing;
    // A stuck board may still be rescued with a booster before the second chance.
    const bool stuck = outcome_ == Core::Outcome::Stuck;
    switch (action.kind) {
        case ActionKind::Place: {
            if (action.cell < 0 || action.cell >= Core::Board::Cells) return false;
            return Place(action.slot, action.cell / Core::Board::Size, action.cell % Core::Board::Size).has_value();
        }
        case ActionKind::Turn: return playing ? TurnPiece(action.slot) : RescueTurn(action.slot);
        case ActionKind::Pick: return (playing || stuck) && PickBlock(action.cell);
        case ActionKind::Refresh:
            if (!playing && !stuck) return false;
            RefreshTray();
            return true;
        case ActionKind::Thaw:
            if (outcome_ != Core::Outcome::Stuck || action.amount < 0 || action.amount > Core::Board::Size) return false;
            Thaw(action.amount);
            return true;
        case ActionKind::AddMoves: {
            if (outcome_ != Core::Outcome::OutOfMoves || action.amount <= 0) return false;
            // The move limit (level moves + extra moves) must stay a 32-bit number.
            const int64_t limit = int64_t{level_->moves} + extraMoves_ + action.amount;
            if (limit > NoMoveLimit) return false;
            AddMoves(action.amount);
            return true;
        }
    }
    return false;
}

}  // namespace Rimefold::Core
