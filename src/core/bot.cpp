/*
 * Plays the game by one-step rating with a short look-ahead. Choose lists each placement of the
 * tray's shapes, has Rate score the occupancy left once full lines are gone, sorts the list, then
 * asks Dealer::AllPlaceable whether the other pieces still fit after the top few. Play repeats
 * Choose and Session::Place until the outcome changes, no move is found or the budget is used up.
 * The rating works on bare 64-bit masks, so candidates are tried without copying or changing the
 * session.
 */
#include "core/bot.h"

#include <algorithm>
#include <array>

#include "core/board.h"
#include "core/dealer.h"
#include "core/shapes.h"

namespace Rimefold::Core {
namespace {

constexpr uint64_t NotColumn0 = ~Board::ColMask[0];
constexpr uint64_t NotColumn7 = ~Board::ColMask[7];
constexpr uint64_t AboveLastRow = ~Board::RowMask[7];

struct Candidate {
    BotMove move;
    uint64_t cells = 0;
};

// Every slot's shape at every position: at most 3 × 64.
using Candidates = std::array<Candidate, Session::TraySlots * Board::Cells>;

}  // namespace

const Shape* Bot::Big3x3() {
    // Rate dereferences this pointer unchecked, so the catalogue has to keep a shape under this
    // id; the same holds for the two line shapes.
    static const Shape* const shape = Shapes::Get("block-0");
    return shape;
}

const Shape* Bot::Line5h() {
    static const Shape* const shape = Shapes::Get("penta-0");
    return shape;
}

const Shape* Bot::Line5v() {
    static const Shape* const shape = Shapes::Get("penta-1");
    return shape;
}

uint64_t Bot::TargetCells(const Session& g) {
    // With no targets the goal term in Rate is zero, so other modes are rated on board shape
    // alone.
    if (g.Mode() != Mode::Level) return 0;
    const Board& board = g.Board();
    const bool iceOpen = g.IceLeft() > 0;
    uint64_t targets = 0;
    for (int32_t cell = 0; cell < Board::Cells; ++cell) {
        if (!board.IsFilled(cell)) continue;
        const auto i = static_cast<size_t>(cell);
        const bool iceTarget = iceOpen && board.Ice[i] != 0;
        // A gem counts only while its own kind is still needed; surplus gems are ordinary blocks
        // here.
        const bool gemTarget = board.Gem[i] != 0 && g.GemsLeft(board.Gem[i]) > 0;
        if (iceTarget || gemTarget) targets |= uint64_t{1} << cell;
    }
    return targets;
}

int32_t Bot::Holes(uint64_t filled) {
    const uint64_t empty = ~filled;
    // For each cell: is the neighbour above, below, left or right of it empty?
    const uint64_t emptyNeighbour = (empty << 8) | (empty >> 8) | ((empty << 1) & NotColumn0) |
                                    ((empty >> 1) & NotColumn7);
    return Bits::Count(empty & ~emptyNeighbour);
}

int32_t Bot::Edges(uint64_t filled) {
    // XOR compares each cell with its right neighbour. Column 7 has none, and its shifted bit
    // belongs to the next row. A lone filled cell scores 4 edges mid-board but 2 in a corner.
    const uint64_t sideBySide = (filled ^ (filled >> 1)) & NotColumn7;
    const uint64_t stacked = (filled ^ (filled >> 8)) & AboveLastRow;
    return Bits::Count(sideBySide) + Bits::Count(stacked);
}

double Bot::Rate(uint64_t filled, uint64_t piece, uint64_t targets, bool pieceHasGem) {
    const uint64_t covered = filled | piece;
    int32_t lines = 0;
    const uint64_t after = Board::ClearFull(covered, lines);
    const uint64_t cleared = covered & ~after;

    // Several lines at once pay more than the same lines singly: 1 gives 40, 2 give 105, 3 give
    // 170.
    double r = lines <= 1 ? 40.0 * lines : 65.0 * lines - 25.0;
    r += 18.0 * Bits::Count(targets & cleared);
    // The gem's exact cell is not known here, so one cleared cell of the piece is enough for the
    // bonus.
    if (pieceHasGem && (piece & cleared) != 0) r += 12.0;
    r -= 14.0 * Holes(after);
    r += -1.1 * Edges(after);
    r += 0.6 * (Board::Cells - Bits::Count(after));
    if (Board::FitsAnywhere(after, *Big3x3())) r += 18.0;
    if (Board::FitsAnywhere(after, *Line5h())) r += 7.0;
    if (Board::FitsAnywhere(after, *Line5v())) r += 7.0;
    for (size_t i = 0; i < static_cast<size_t>(Board::Size); ++i) {
        // Full lines are already gone from after, so this rewards lines with 6 or 7 filled cells.
        if (Bits::Count(after & Board::RowMask[i]) >= 6) r += 2.0;
        if (Bits::Count(after & Board::ColMask[i]) >= 6) r += 2.0;
    }
    return r;
}

bool Bot::Choose(const Session& game, Rng& rng, BotMove& best, double skill) {
    best = BotMove{};
    const uint64_t filled = game.Board().Filled;
    const uint64_t targets = TargetCells(game);
    const Session::TrayPieces& tray = game.Tray();

    Candidates candidates;
    size_t count = 0;
    for (size_t slot = 0; slot < tray.size(); ++slot) {
        if (!tray[slot]) continue;
        const Shape* shape = tray[slot]->Shape;
        const bool seenEarlier = std::any_of(tray.begin(), tray.begin() + static_cast<std::ptrdiff_t>(slot),
                                             [shape](const std::optional<Piece>& p) { return p && p->Shape == shape; });
        if (seenEarlier) continue;
        // Clearing the lowest set bit each round visits positions in index order; bit 19 becomes
        // row 2, column 3.
        for (uint64_t positions = Board::FitPositions(filled, *shape); positions != 0; positions &= positions - 1) {
            const int32_t at = Bits::Lowest(positions);
            const int32_t row = at / Board::Size;
            const int32_t col = at % Board::Size;
            const uint64_t cells = shape->At(row, col);
            double rating = Rate(filled, cells, targets, tray[slot]->HasGem());
            // For a draw between 0 and 1, skill 0.5 shifts a rating by at most 15 either way.
            if (skill < 1.0) rating += (1.0 - skill) * ((rng.NextDouble() - 0.5) * 60.0);
            candidates[count++] = {{static_cast<int32_t>(slot), row, col, rating}, cells};
        }
    }
    if (count == 0) return false;

    // Equal ratings keep the order they were found in, so every standard library picks the
    // same move.
    std::sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(count),
              [](const Candidate& a, const Candidate& b) {
                  if (a.move.score != b.move.score) return a.move.score > b.move.score;
                  if (a.move.slot != b.move.slot) return a.move.slot < b.move.slot;
                  // Within a slot the masks are one shape shifted, so the smaller mask is the
                  // earlier position. No two candidates tie completely, which matters because
                  // std::sort is not stable.
                  return a.cells < b.cells;
              });

    const size_t shortlisted = std::min(static_cast<size_t>(Shortlist), count);
    for (size_t i = 0; i < shortlisted; ++i) {
        const Candidate& candidate = candidates[i];
        std::array<const Shape*, Session::TraySlots> rest{};
        size_t restCount = 0;
        for (size_t slot = 0; slot < tray.size(); ++slot) {
            if (static_cast<int32_t>(slot) != candidate.move.slot && tray[slot]) rest[restCount++] = tray[slot]->Shape;
        }
        int32_t lines = 0;
        const uint64_t after = Board::ClearFull(filled | candidate.cells, lines);
        // The last piece of a tray has nothing left to fit, so the top-rated move wins at once.
        if (restCount == 0 || Dealer::AllPlaceable(after, std::span<const Shape* const>(rest.data(), restCount))) {
            best = candidate.move;
            return true;
        }
    }
    // No shortlisted move leaves room for the rest, so the highest rating decides.
    best = candidates[0].move;
    return true;
}

Outcome Bot::Play(Session& game, Rng& rng, double skill, int32_t maxMoves) {
    while (game.Outcome() == Outcome::Playing) {
        // Checked before choosing, so a budget of 0 makes no move.
        if (game.Moves() >= maxMoves) return Outcome::Playing;
        BotMove best;
        if (!Choose(game, rng, best, skill)) return game.Outcome();
        game.Place(best.slot, best.row, best.col);
    }
    return game.Outcome();
}

}  // namespace Rimefold::Core
