/*
 * Checks the bot from its parts upward: first the board features it counts, then the rating built
 * from them, then the choice of a move and whole games played with it. Boards are written as text
 * rows and turned into 64-bit masks, where the cell at row r and column c is bit r * 8 + c.
 * Expected ratings are put together from the same weights by hand, so a changed weight in
 * Bot::Rate has to be changed here as well. The choice tests also compare generator states,
 * because the number of draws is part of what they fix.
 */
#include "core/bot.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/board.h"
#include "core/dealer.h"
#include "core/shapes.h"
#include "session_fixture.h"

namespace Rimefold::Core {
namespace {

using namespace Testing;

// Keeps only which cells are filled. Tones, gems and ice are dropped, since the features and the
// rating work on the mask alone.
uint64_t MaskOf(const std::string& layout) {
    Board board;
    board.Load(layout);
    return board.Filled;
}

TEST(BotFeatures, CountHolesAndEdges) {
    // A hole is an empty cell whose neighbours on the board are all filled, so a corner needs only
    // two. An edge is a side shared by a filled and an empty cell; the board's rim adds none,
    // which is why a lone corner block has 2 and a full top row has 8.
    struct Case { const char* name; std::string layout; int32_t holes, edges; };
    const Case cases[] = {
        {"empty board", Rows({}), 0, 0},
        {"full board", std::string(64, '1'), 0, 0},
        {"one block in the middle", Rows({"", "", "...1"}), 0, 4},
        {"one block in the corner", Rows({"1"}), 0, 2},
        {"a cell walled in on four sides", Rows({"", "..1", ".1.1", "..1"}), 1, 16},
        {"a corner cell walled in by two", Rows({".1", "1"}), 1, 6},
        {"two empty cells side by side are no holes", Rows({"1..1", ".11"}), 0, 11},
        {"a full row", Rows({"11111111"}), 0, 8},
    };
    for (const Case& c : cases) {
        const uint64_t filled = MaskOf(c.layout);
        EXPECT_EQ(Bot::Holes(filled), c.holes) << c.name;
        EXPECT_EQ(Bot::Edges(filled), c.edges) << c.name;
    }
}

TEST(BotRate, RewardsLinesNeededBlocksAndRoom) {
    // A dot in the top-right corner completes row 0 and column 7 and leaves an empty board:
    // 105 for two lines, 0.6 per empty cell, 18 + 7 + 7 for room for the big shapes.
    const uint64_t filled = MaskOf(Rows({"1111111.", ".......1", ".......1", ".......1", ".......1", ".......1",
                                         ".......1", ".......1"}));
    // Bit 7 is row 0, column 7, the one cell missing from both lines.
    const uint64_t dot = uint64_t{1} << 7;
    // Comes to 38.4 + 32 = 70.4, so the plain two-line clear below rates 175.4.
    const double emptyBoard = 0.6 * 64 + 18 + 7 + 7;
    EXPECT_DOUBLE_EQ(Bot::Rate(filled, dot, 0, false), 105 + emptyBoard);
    // A needed block in the cleared lines adds 18 per cell; the dot's own gem adds 12.
    EXPECT_DOUBLE_EQ(Bot::Rate(filled, dot, uint64_t{1} << 3, false), 105 + 18 + emptyBoard);
    // Bit 3 lies in row 0 and bit 15 in row 1, column 7, so both go with the clear and earn 2 *
    // 18.
    EXPECT_DOUBLE_EQ(Bot::Rate(filled, dot, uint64_t{1} << 3 | uint64_t{1} << 15, true), 105 + 36 + 12 + emptyBoard);
    // A needed block outside the cleared lines earns nothing.
    EXPECT_DOUBLE_EQ(Bot::Rate(filled, dot, uint64_t{1} << 20, false) - Bot::Rate(filled, dot, 0, false), 0.0);

    // One block alone on the board: no lines, four edges, 63 empty cells, all room kept.
    EXPECT_DOUBLE_EQ(Bot::Rate(0, uint64_t{1} << 27, 0, false), -1.1 * 4 + 0.6 * 63 + 32);
}

TEST(BotRate, CountsNearlyFullRowsAndColumns) {
    // Six blocks in row 0 and the dot making column 0 hold six too.
    const uint64_t filled = MaskOf(Rows({"111111..", "1", "1", "1", "1"}));
    const uint64_t dot = uint64_t{1} << 40;  // row 5, column 0
    const uint64_t after = filled | dot;
    // The board holds 11 blocks after the move: six in row 0 and five more below in column 0. They
    // have 12 edges, so the sum is -13.2 + 31.8 + 32 + 4 = 54.6, where the last 4 is 2 for each
    // line holding six blocks.
    const double expected = -1.1 * Bot::Edges(after) + 0.6 * (64 - 11) + 18 + 7 + 7 + 2 + 2;
    EXPECT_DOUBLE_EQ(Bot::Rate(filled, dot, 0, false), expected);
}

TEST(BotTargets, AreTheBlocksOfOpenGoalsOnly) {
    LevelDef level;
    level.gems = {1, 0, 0};
    level.breakIce = true;
    level.layout = Rows({"aibI1"});
    auto game = LevelAt(level, level.layout, {P("dot-0")});
    // Bits 0, 1 and 3 are the gem a and the two ice cells. Gem b at bit 2 has a goal of zero, and
    // the plain block at bit 4 serves no goal. The same layout in a Classic game has no goals and
    // so no targets.
    EXPECT_EQ(Bot::TargetCells(*game), uint64_t{0b1011});
    EXPECT_EQ(Bot::TargetCells(*ClassicAt(Rows({"aibI1"}), {P("dot-0")})), 0u);
}

TEST(BotChoose, SkipsSlotsWithTheSameShapeAndDrawsOnlyBelowFullSkill) {
    auto game = ClassicAt(Rows({}), {P("dot-0"), P("dot-0"), P("dot-0")});
    Rng rng(5);
    const Rng untouched = rng;
    // Starts with values that are not the answer, so the checks prove that Choose writes every
    // field.
    BotMove best{2, 2, 2, 2.0};
    ASSERT_TRUE(Bot::Choose(*game, rng, best, 1.0));
    EXPECT_EQ(best.slot, 0);
    EXPECT_EQ(rng.state, untouched.state);
    // The four corners rate the same; the first one found wins the tie.
    EXPECT_EQ(best.row, 0);
    EXPECT_EQ(best.col, 0);
    // Rated at the bottom-right corner while the bot picked the top-left one, which confirms the
    // tie. Corners win on an empty board because a block there has two edges instead of three or
    // four.
    EXPECT_DOUBLE_EQ(best.score, Bot::Rate(0, uint64_t{1} << 63, 0, false));

    // Skill 0: one draw per candidate, and slot 0's 64 cells are the only candidates.
    Rng expected = untouched;
    // Had the equal dots in slots 1 and 2 been tried too, there would be 192 draws and the states
    // would differ. The chosen cell is not checked, as it depends on the draws.
    for (int i = 0; i < 64; ++i) expected.NextDouble();
    ASSERT_TRUE(Bot::Choose(*game, rng, best, 0.0));
    EXPECT_EQ(best.slot, 0);
    EXPECT_EQ(rng.state, expected.state);
}

TEST(BotChoose, PrefersAMoveThatLeavesTheRestOfTheTrayPlaceable) {
    const std::string layout = Rows({".11....1", "...11..1", "111.11.1", "1..1.1..", "11.1.1.1", "..1.1...",
                                     "1.11..1.", "....1.1."});
    const uint64_t filled = MaskOf(layout);
    const Shape* zig = Shapes::Get("zig-1");
    const Shape* zag = Shapes::Get("zag-1");
    // The premise: the best-rated move, zag at (4, 6), leaves no room for zig.
    const double topRating = Bot::Rate(filled, zag->At(4, 6), 0, false);
    EXPECT_GT(topRating, Bot::Rate(filled, zag->At(0, 5), 0, false));
    int32_t lines = 0;
    EXPECT_FALSE(Board::FitsAnywhere(Board::ClearFull(filled | zag->At(4, 6), lines), *zig));

    auto game = ClassicAt(layout, {P("zig-1"), P("zag-1"), std::nullopt});
    Rng rng(1);
    BotMove best;
    ASSERT_TRUE(Bot::Choose(*game, rng, best, 1.0));
    EXPECT_EQ(best.slot, 1);
    EXPECT_EQ(best.row, 0);
    EXPECT_EQ(best.col, 5);
    // The chosen move keeps its own lower rating; leaving room for the rest of the tray outweighs
    // a better score.
    EXPECT_LT(best.score, topRating);
}

TEST(BotChoose, FallsBackToTheTopRatedMoveWhenNoMoveKeepsTheTrayPlaceable) {
    // Only the dot fits; the other two pieces never will.
    const std::string checkers = Rows({"1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1",
                                       "1.1.1.1.", ".1.1.1.1"});
    // On a checkerboard no two free cells touch, so neither the cube nor the duo fits. A dot
    // brings its row and column to five blocks at most, so no clear can make room either.
    auto game = ClassicAt(checkers, {P("cube-0"), P("dot-0"), P("duo-1")});
    const uint64_t filled = MaskOf(checkers);
    double topRating = -1e9;
    for (int32_t cell = 0; cell < 64; ++cell) {
        if ((filled >> cell & 1) == 0) topRating = std::max(topRating, Bot::Rate(filled, uint64_t{1} << cell, 0, false));
    }
    Rng rng(1);
    BotMove best;
    ASSERT_TRUE(Bot::Choose(*game, rng, best, 1.0));
    EXPECT_EQ(best.slot, 1);
    // Only the score is compared, since several cells may share the top rating.
    EXPECT_DOUBLE_EQ(best.score, topRating);
    EXPECT_TRUE(game->CanPlace(best.slot, best.row, best.col));
}

TEST(BotChoose, ReportsNoMoveWhenNothingFits) {
    auto game = ClassicAt(Rows({"1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1",
                                "1.1.1.1.", ".1.1.1.1"}),
                          {P("duo-0"), P("cube-0"), std::nullopt});
    Rng rng(1);
    BotMove best{1, 2, 3, 4.0};
    EXPECT_FALSE(Bot::Choose(*game, rng, best, 1.0));
    // The values set above must be gone: a failed search resets the move to zeros and does not
    // leave the caller's old one standing.
    EXPECT_EQ(best.slot, 0);
    EXPECT_EQ(best.row, 0);
    EXPECT_EQ(best.col, 0);
    EXPECT_EQ(best.score, 0.0);
}

TEST(BotPlay, StopsAtTheBudgetOrWhenTheGameEnds) {
    auto fresh = Session::NewClassic(nullptr, nullptr, 11);
    Rng rng(3);
    // A budget of zero returns the current outcome without a move.
    EXPECT_EQ(Bot::Play(*fresh, rng, 1.0, 0), Outcome::Playing);
    EXPECT_EQ(fresh->Moves(), 0);
    EXPECT_EQ(Bot::Play(*fresh, rng, 1.0, 7), Outcome::Playing);
    EXPECT_EQ(fresh->Moves(), 7);

    auto stuck = ClassicAt(Rows({"1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1",
                                 "1.1.1.1.", ".1.1.1.1"}),
                           {P("duo-0"), std::nullopt, std::nullopt});
    // The game is stuck from the start, so none of the 100 moves is used.
    EXPECT_EQ(Bot::Play(*stuck, rng, 1.0, 100), Outcome::Stuck);
    EXPECT_EQ(stuck->Moves(), 0);
}

TEST(BotPlay, WinsASimpleLevel) {
    LevelDef level;
    level.targetScore = 300;
    auto game = Session::NewLevel(1, level, nullptr, 8);
    Rng rng(8);
    // The 1000 moves are only a ceiling, and running into it would return Playing. The score may
    // end above 300, because the last move can overshoot the target.
    EXPECT_EQ(Bot::Play(*game, rng, 1.0, 1000), Outcome::Won);
    EXPECT_GE(game->Score(), 300);
}

}  // namespace
}  // namespace Rimefold::Core
