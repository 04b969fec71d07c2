// Dealer: chooses every tray of three pieces. Draws shape classes by weight, can make a
// tray fair (placeable completely in some order), can slip in a helper that completes a
// line, and colours the pieces and puts gems on them. Keeps no state; every random choice
// comes from the caller's Rng, in a fixed order.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/board.h"
#include "core/dealer_settings.h"
#include "core/piece.h"
#include "core/rng.h"
#include "core/shape.h"

namespace Rimefold::Core {

class Dealer {
public:
    static constexpr int32_t TraySize = 3;   // pieces per deal
    static constexpr int32_t Attempts = 14;  // drawing attempts before the fallback

    // Three new pieces for board, slot 0 first. gemChance is the chance of a gem per piece;
    // gemKinds has bit k set for every gem kind k (1 to 3) that may be given.
    static std::array<Piece, TraySize> Deal(const Board& board, const DealerSettings& st, Rng& rng,
                                            float gemChance, uint32_t gemKinds);
    // One catalogue shape drawn by class weight.
    static const Shape* PickShape(const DealerSettings& st, Rng& rng);
    // True when some non-null shape of the list fits somewhere on filled.
    static bool AnyFits(uint64_t filled, std::span<const Shape* const> shapes);
    // True when every shape of the list can be placed one after another in some order,
    // starting from filled, with full lines cleared after each placement. The list holds
    // no null entries and at most 64 of them (longer lists give false). Allocates nothing.
    static bool AllPlaceable(uint64_t filled, std::span<const Shape* const> shapes);

private:
    static int32_t PickKind(uint32_t mask, Rng& rng);
    static const Shape* FindHelper(uint64_t filled, const DealerSettings& st, Rng& rng);
    static const Shape* SmallestFitting(uint64_t filled, Rng& rng);
    static bool Search(uint64_t filled, std::span<const Shape* const> shapes, uint64_t& used, int32_t left);
};

}  // namespace Rimefold::Core
