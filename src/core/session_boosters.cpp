// The session's boosters (Turn, Pick, Refresh) and second chances (Thaw, AddMoves).
#include <algorithm>
#include <array>

#include "core/saturating.h"
#include "core/session.h"
#include "core/shapes.h"

namespace Rimefold::Core {

bool Session::CanTurn(int32_t slot) const {
    if (slot < 0 || outcome_ != Core::Outcome::Playing || slot >= TraySlots) return false;
    const std::optional<Piece>& piece = tray_[static_cast<size_t>(slot)];
    if (!piece) return false;
    const Shape* turned = Shapes::Turned(piece->Shape);
    // Shapes in the catalogue exist once, so comparing addresses is enough. Turned also returns
    // its argument when the catalogue lacks the turned outline, so that case is refused here as
    // well.
    if (turned == piece->Shape) return false;
    if (board_.CanPlaceAnywhere(*turned)) return true;
    // Refuse only a turn that would leave nothing in the tray able to fit.
    for (int32_t other = 0; other < TraySlots; ++other) {
        if (other != slot && Fits(other)) return true;
    }
    return false;
}

bool Session::TurnPiece(int32_t slot) {
    if (!CanTurn(slot)) return false;
    ApplyTurn(slot);
    return true;
}

// Expects a slot already checked by CanTurn or TurnRescues, since the piece is dereferenced
// without a test. Recheck must come after the turn, because the outcome depends on what the tray
// can now place.
void Session::ApplyTurn(int32_t slot) {
    Record({ActionKind::Turn, slot, 0, 0});
    tray_[static_cast<size_t>(slot)]->Turn();
    Recheck();
}

bool Session::TurnRescues(int32_t slot) const {
    if (slot < 0 || slot >= TraySlots || outcome_ != Core::Outcome::Stuck) return false;
    const std::optional<Piece>& piece = tray_[static_cast<size_t>(slot)];
    if (!piece) return false;
    const Shape* turned = Shapes::Turned(piece->Shape);
    return turned != piece->Shape && board_.CanPlaceAnywhere(*turned);
}

bool Session::RescueTurn(int32_t slot) {
    if (!TurnRescues(slot)) return false;
    ApplyTurn(slot);
    return true;
}

bool Session::PickRescues() const {
    if (outcome_ != Core::Outcome::Stuck) return false;
    // Clearing the lowest set bit each round visits every filled cell once: binary 1010 gives cell
    // 1, then cell 3. The trial works on a copy of the mask, so the board stays untouched.
    for (uint64_t left = board_.Filled; left != 0; left &= left - 1) {
        const uint64_t without = board_.Filled & ~(uint64_t{1} << Bits::Lowest(left));
        for (const std::optional<Piece>& piece : tray_) {
            if (piece && Core::Board::FitsAnywhere(without, *piece->Shape)) return true;
        }
    }
    return false;
}

bool Session::PickBlock(int32_t index) {
    if (index < 0 || index >= Core::Board::Cells || !board_.IsFilled(index)) return false;
    Record({ActionKind::Pick, 0, index, 0});
    const auto cell = static_cast<size_t>(index);
    // Gem and ice are read before RemoveAt takes the block away. Broken ice counts only while
    // iceTotal_ is above 0, so a game without the ice goal leaves iceBroken_ as it was.
    const uint8_t gem = board_.Gem[cell];
    if (gem >= 1 && gem <= Core::Board::GemKinds) SaturatingIncrease(gems_[gem], 1);
    if (board_.Ice[cell] != 0 && iceTotal_ > 0) SaturatingIncrease(iceBroken_, 1);
    board_.RemoveAt(index);
    Recheck();
    return true;
}

void Session::RefreshTray() {
    Record({ActionKind::Refresh, 0, 0, 0});
    Deal(true);
    Recheck();
}

uint64_t Session::Thaw(int32_t rowCount) {
    // More passes than rows thaw no more, so the log keeps the count the board can use.
    rowCount = std::clamp(rowCount, 0, Core::Board::Size);
    Record({ActionKind::Thaw, 0, 0, rowCount});
    uint64_t thawable = 0;
    for (int32_t cell = 0; cell < Core::Board::Cells; ++cell) {
        const auto i = static_cast<size_t>(cell);
        if (board_.IsFilled(cell) && board_.Ice[i] == 0 && board_.Gem[i] == 0) thawable |= uint64_t{1} << cell;
    }

    uint64_t emptied = 0;
    std::array<bool, Core::Board::Size> chosen{};
    // Each pass takes the row with the most thawable blocks, and the strict comparison lets the
    // upper row win a tie. With 3, 5 and 5 blocks in rows 0 to 2, none elsewhere and rowCount 2,
    // rows 1 and 2 are emptied.
    for (int32_t pass = 0; pass < rowCount; ++pass) {
        int32_t bestRow = -1;
        int32_t bestCount = 0;
        for (int32_t row = 0; row < Core::Board::Size; ++row) {
            const int32_t count = Bits::Count(thawable & Core::Board::RowMask[static_cast<size_t>(row)]);
            if (!chosen[static_cast<size_t>(row)] && count > bestCount) {
                bestRow = row;
                bestCount = count;
            }
        }
        // bestCount starts at 0, so a row with nothing to thaw is never chosen and the passes end
        // early once no such row is left.
        if (bestRow < 0) break;
        chosen[static_cast<size_t>(bestRow)] = true;
        emptied |= thawable & Core::Board::RowMask[static_cast<size_t>(bestRow)];
    }
    for (uint64_t left = emptied; left != 0; left &= left - 1) board_.RemoveAt(Bits::Lowest(left));

    SaturatingIncrease(revives_, 1);
    chain_ = 0;
    quiet_ = 0;
    outcome_ = Core::Outcome::Playing;
    // Tested only after the blocks are gone: a tray with a piece that now fits is kept, otherwise
    // a new one is dealt.
    if (!AnyFits()) Deal(true);
    Recheck();
    return emptied;
}

void Session::AddMoves(int32_t count) {
    Record({ActionKind::AddMoves, 0, 0, count});
    SaturatingIncrease(extraMoves_, count);
    SaturatingIncrease(revives_, 1);
    outcome_ = Core::Outcome::Playing;
    Recheck();
}

}  // namespace Rimefold::Core
