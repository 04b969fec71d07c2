/*
 * Puts sessions into exact positions and uses the helps a player has besides placing pieces:
 * turning, picking a block, a new tray, thawing rows and extra moves. Each test sets up a board
 * and tray through the stored form, checks the outcome the session judged from them, applies the
 * help and reads the state again. Two rules run through the tests: a refused turn or pick leaves
 * the whole described state as it was, and thawing or adding moves counts as a revive while a
 * rescue turn does not.
 */
#include <gtest/gtest.h>

#include <array>

#include "core/dealer.h"
#include "core/session.h"
#include "core/shapes.h"
#include "session_fixture.h"

namespace Rimefold::Core {
namespace {

using namespace Testing;

// Every row and column has a gap, a bar of four fits only upright in column 7 and no
// bar of four fits lying down.
const std::string UprightOnly = Rows({"1111111.", "1111111.", "1111111.", "1111111.", ".1111111", "1.1.1.11",
                                      "111111.1", "11.1.111"});

// On the upright-only board quad-1 stands and quad-0 lies. Turning a lone quad-1 would leave a
// piece that fits nowhere, so it is refused; a dot beside it still fits afterwards, so the turn is
// allowed, while a cube that does not fit cannot stand in for it.
TEST(SessionTurn, RefusedOnlyWhereTurningCannotHelpOrWouldLeaveNothingFitting) {
    struct Case {
        const char* name;
        std::string layout;
        std::vector<std::optional<PieceState>> tray;
        int32_t slot;
        bool canTurn;
    };
    const std::string& upright = UprightOnly;
    const Case cases[] = {
        {"cube never turns", Rows({}), {P("cube-0"), P("duo-0"), P("dot-0")}, 0, false},
        {"dot never turns", Rows({}), {P("dot-0"), P("duo-0"), P("dot-0")}, 0, false},
        {"block never turns", Rows({}), {P("block-0"), P("duo-0"), P("dot-0")}, 0, false},
        {"bar that fits only upright, alone", upright, {P("quad-1"), std::nullopt, std::nullopt}, 0, false},
        {"same bar with a piece that fits", upright, {P("quad-1"), P("dot-0"), std::nullopt}, 0, true},
        {"same bar with a piece that does not fit", upright, {P("quad-1"), P("cube-0"), std::nullopt}, 0, false},
        {"lying bar turns upright", upright, {P("quad-0"), std::nullopt, P("dot-0")}, 0, true},
        {"empty slot", Rows({}), {P("duo-0"), std::nullopt, P("dot-0")}, 1, false},
        {"slot -1", Rows({}), {P("duo-0"), P("duo-0"), P("duo-0")}, -1, false},
        {"slot 3", Rows({}), {P("duo-0"), P("duo-0"), P("duo-0")}, 3, false},
    };
    for (const Case& c : cases) {
        auto game = ClassicAt(c.layout, c.tray);
        // CanTurn also refuses in a stuck game, so without this check a false answer could come
        // from the wrong reason.
        ASSERT_EQ(game->Outcome(), Outcome::Playing) << c.name;
        EXPECT_EQ(game->CanTurn(c.slot), c.canTurn) << c.name;
        // The text includes the generator state, so a refused turn may not use up a random number
        // either.
        const std::string before = Describe(*game);
        EXPECT_EQ(game->TurnPiece(c.slot), c.canTurn) << c.name;
        if (!c.canTurn) {
            EXPECT_EQ(Describe(*game), before) << c.name;
        }
    }
}

// GemCell is the index of a block within its shape, not a board cell. The gem sits on the second
// block of the duo and is still on the second one after the turn.
TEST(SessionTurn, GemStaysOnItsBlockAndTheGameIsJudgedAgain) {
    auto game = ClassicAt(Rows({}), {P("duo-0", 4, 1, 1), std::nullopt, std::nullopt});
    ASSERT_TRUE(game->TurnPiece(0));
    const Piece& turned = *game->Tray()[0];
    EXPECT_EQ(turned.Shape, Shapes::Get("duo-1"));
    EXPECT_EQ(turned.GemCell, 1);
    EXPECT_EQ(turned.GemKind, 1);

    // Stuck games refuse turns even where the turned piece would fit.
    auto stuck = ClassicAt(Rows({"1.1.1.1.", "1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1", "1.1.1.1.",
                                 ".1.1.1.1", "1.1.1.1."}),
                           {P("duo-0"), std::nullopt, std::nullopt});
    // The top two rows have their gaps in the same columns, so an upright duo would fit there.
    // CanTurn still says no, because turning a piece in a stuck game is left to RescueTurn.
    ASSERT_EQ(stuck->Outcome(), Outcome::Stuck);
    EXPECT_FALSE(stuck->CanTurn(0));
}

// TurnRescues and PickRescues only answer whether the booster would help; RescueTurn then has to
// agree with TurnRescues. On the upright-only board any four cells in a row hold at least two
// blocks, so a single pick never makes room for the lying bar. On the checkerboard two free cells
// never touch side by side or one above the other, so turning the duo gains nothing, but one pick
// joins its cell to a free neighbour.
TEST(SessionRescue, StuckGamesKnowWhichBoosterMakesRoom) {
    const std::string checkers = Rows({"1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1",
                                       "1.1.1.1.", ".1.1.1.1"});
    struct Case {
        const char* name;
        std::string layout;
        std::vector<std::optional<PieceState>> tray;
        bool turnRescues;  // slot 0
        bool pickRescues;
    };
    const Case cases[] = {
        {"lying bar fits once upright", UprightOnly, {P("quad-0"), std::nullopt, std::nullopt}, true, false},
        {"cube needs four free cells, one pick frees three", checkers, {P("cube-0"), std::nullopt, P("cube-0")},
         false, false},
        {"one pick frees a pair for the duo", checkers, {P("duo-0"), std::nullopt, std::nullopt}, false, true},
        {"a game still playing needs no rescue", Rows({}), {P("quad-0"), P("duo-0"), std::nullopt}, false, false},
    };
    for (const Case& c : cases) {
        auto game = ClassicAt(c.layout, c.tray);
        EXPECT_EQ(game->TurnRescues(0), c.turnRescues) << c.name;
        EXPECT_FALSE(game->TurnRescues(1)) << c.name;  // an empty slot
        EXPECT_EQ(game->PickRescues(), c.pickRescues) << c.name;
        const std::string before = Describe(*game);
        EXPECT_EQ(game->RescueTurn(0), c.turnRescues) << c.name;
        if (!c.turnRescues) {
            EXPECT_EQ(Describe(*game), before) << c.name;
        }
    }

    // The rescue turn resumes play without counting a revive.
    auto stuck = ClassicAt(UprightOnly, {P("quad-0"), std::nullopt, std::nullopt});
    ASSERT_EQ(stuck->Outcome(), Outcome::Stuck);
    ASSERT_TRUE(stuck->RescueTurn(0));
    EXPECT_EQ(stuck->Tray()[0]->Shape, Shapes::Get("quad-1"));
    EXPECT_EQ(stuck->Outcome(), Outcome::Playing);
    // A rescue turn is a booster, not a second chance, so the count of revives stays at 0.
    EXPECT_EQ(stuck->Revives(), 0);
}

// Cells 1 and 63 are on the board but empty; -1, 64 and 1000 lie outside the 64 cells. Both kinds
// are refused without a trace.
TEST(SessionPick, RefusesEmptyAndInvalidCells) {
    auto game = ClassicAt(Rows({"1......."}), {P("dot-0"), P("dot-0"), P("dot-0")});
    const std::string before = Describe(*game);
    for (int32_t index : {-1, 1, 63, 64, 1000}) {
        EXPECT_FALSE(game->PickBlock(index)) << index;
        EXPECT_EQ(Describe(*game), before) << index;
    }
    EXPECT_TRUE(game->PickBlock(0));
    EXPECT_TRUE(game->Board().IsEmpty());
    // The picked block is gone, yet the pick is neither a move nor worth points.
    EXPECT_EQ(game->Moves(), 0);
    EXPECT_EQ(game->Score(), 0);
}

TEST(SessionPick, CountsFrozenBlocksOnlyForTheIceGoalAndCollectsGems) {
    LevelDef iceLevel;
    iceLevel.breakIce = true;
    iceLevel.layout = Rows({"I.i....."});
    auto withGoal = LevelAt(iceLevel, iceLevel.layout, {P("dot-0"), P("dot-0"), P("dot-0")});
    EXPECT_TRUE(withGoal->PickBlock(0));
    // One pick takes the block and its ice together, so it counts as one broken block and leaves
    // no ice behind on the empty cell.
    EXPECT_EQ(withGoal->IceBroken(), 1);
    EXPECT_FALSE(withGoal->Board().IsFilled(0));
    EXPECT_EQ(withGoal->Board().Ice[0], 0);

    LevelDef scoreLevel;
    scoreLevel.targetScore = 100;
    auto withoutGoal = LevelAt(scoreLevel, Rows({"I.i....."}), {P("dot-0"), P("dot-0"), P("dot-0")});
    EXPECT_TRUE(withoutGoal->PickBlock(0));
    EXPECT_EQ(withoutGoal->IceBroken(), 0);
    EXPECT_FALSE(withoutGoal->Board().IsFilled(0));

    LevelDef gemLevel;
    // The goal list of a level starts at gem kind 1, so its third entry asks for two of kind 3,
    // the letter c. The session counts by the kind itself, which is why the count is read at index
    // 3 below.
    gemLevel.gems = {0, 0, 2};
    auto gems = LevelAt(gemLevel, Rows({"c..c...."}), {P("dot-0"), P("dot-0"), P("dot-0")});
    EXPECT_TRUE(gems->PickBlock(0));
    EXPECT_EQ(gems->Gems()[3], 1);
    EXPECT_EQ(gems->Outcome(), Outcome::Playing);
    // Picking the last needed gem wins at once.
    EXPECT_TRUE(gems->PickBlock(3));
    EXPECT_EQ(gems->Outcome(), Outcome::Won);
}

// With fairChance at 0 the dealer's own settings promise nothing, so the guarantee has to come
// from the refresh. The board stays the same through all 40 rounds; only the tray and the
// generator move on. The high target keeps the level from being won.
TEST(SessionRefresh, DealsAWholeTrayThatCanAlwaysBePlaced) {
    // A tough dealer that never tries to be fair, on a crowded board.
    LevelDef level;
    level.targetScore = 100000;
    level.dealer = DealerSettings::Tough();
    level.dealer.fairChance = 0.0f;
    const std::string crowded = Rows({"111.1111", "11..1111", "1111.111", "11111..1", ".1111111", "1111.11.",
                                      "111.1111", "1.111.11"});
    auto game = LevelAt(level, crowded, {P("dot-0"), std::nullopt, std::nullopt});
    for (int i = 0; i < 40; ++i) {
        game->RefreshTray();
        std::array<const Shape*, 3> shapes{};
        for (size_t slot = 0; slot < 3; ++slot) {
            // The game starts with two empty slots, and a refresh fills all three rather than just
            // replacing the piece that is there.
            ASSERT_TRUE(game->Tray()[slot].has_value());
            shapes[slot] = game->Tray()[slot]->Shape;
        }
        ASSERT_TRUE(Dealer::AllPlaceable(game->Board().Filled, shapes)) << "refresh " << i;
    }
    EXPECT_EQ(game->Moves(), 0);
}

// Bit row * 8 + column of the returned mask marks each emptied cell. In the first case the rows
// give 0x7F, 0xFE shifted by 8 and 0x1F shifted by 16, together 0x1FFE7F, and the fourth row with
// 2 blocks is left. Only plain blocks count toward how full a row is: in the frozen case six of
// eight go, which is 0xF5.
TEST(SessionThaw, EmptiesTheFullestRowsUpperFirst) {
    struct Case { const char* name; std::string layout; int32_t rows; uint64_t emptied; };
    const Case cases[] = {
        {"7, 7, 5 and 2 thawable cells", Rows({"1111111.", ".1111111", "11111...", "11......"}), 3,
         uint64_t{0x1FFE7F}},
        {"tie between rows 4 and 6", Rows({"", "", "", "1.......", "111.....", "", "111.....", "11......"}), 1,
         uint64_t{0x7} << 32},
        {"frozen blocks and gems stay", Rows({"1i1a1111", "1......."}), 1, uint64_t{0xF5}},
        {"fewer rows than asked", Rows({"1......."}), 3, uint64_t{1}},
        {"no rows asked", Rows({"1......."}), 0, 0},
    };
    for (const Case& c : cases) {
        auto game = ClassicAt(c.layout, {P("dot-0"), std::nullopt, std::nullopt});
        EXPECT_EQ(game->Thaw(c.rows), c.emptied) << c.name;
        EXPECT_EQ(game->Board().Filled & c.emptied, 0u) << c.name;
        // The revive is counted even when no rows are asked for and nothing is emptied.
        EXPECT_EQ(game->Revives(), 1) << c.name;
    }
}

// Thaw skips frozen blocks and gems, so here it returns 0 and the board stays as it was. The old
// tray still fits nowhere, so a new one has to be dealt or the revive would leave the game stuck.
// Chain and quiet start again from 0, while score and moves are kept.
TEST(SessionThaw, RevivesAStuckGameWithoutScoringAndDealsWhenNothingFits) {
    // Only frozen blocks and gems, in a pattern where no tray piece fits.
    std::string frozen = Rows({"i.a.i.a.", ".i.b.i.b", "a.i.a.i.", ".c.i.c.i", "i.a.i.a.", ".i.b.i.b",
                               "a.i.a.i.", ".c.i.c.i"});
    SessionState s = StateOf(frozen, {P("duo-0"), P("cube-0"), std::nullopt});
    s.chain = 3;
    s.quiet = 1;
    s.score = 750;
    s.moves = 30;
    auto game = Session::FromState(s, nullptr, nullptr, nullptr);
    ASSERT_EQ(game->Outcome(), Outcome::Stuck);

    EXPECT_EQ(game->Thaw(3), 0u);
    EXPECT_EQ(game->Board().ToLayout(), frozen);
    EXPECT_EQ(game->Revives(), 1);
    EXPECT_EQ(game->Chain(), 0);
    EXPECT_EQ(game->Quiet(), 0);
    EXPECT_EQ(game->Score(), 750);
    EXPECT_EQ(game->Moves(), 30);
    // A fresh fair tray: only single blocks fit here.
    EXPECT_EQ(game->Outcome(), Outcome::Playing);
    for (const auto& piece : game->Tray()) {
        ASSERT_TRUE(piece.has_value());
        EXPECT_EQ(piece->Shape, Shapes::Get("dot-0"));
    }
}

// All rows hold four blocks, so the tie goes to the top three, and emptying them makes room for
// the cube. The slot that stays empty shows that no new tray was dealt.
TEST(SessionThaw, KeepsATrayThatFitsAfterThawing) {
    auto game = ClassicAt(Rows({"1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1",
                                "1.1.1.1.", ".1.1.1.1"}),
                          {P("cube-0"), std::nullopt, P("duo-0", 2)});
    ASSERT_EQ(game->Outcome(), Outcome::Stuck);
    game->Thaw(3);
    EXPECT_EQ(game->Outcome(), Outcome::Playing);
    EXPECT_EQ(game->Tray()[0]->Shape, Shapes::Get("cube-0"));
    EXPECT_FALSE(game->Tray()[1].has_value());
    EXPECT_EQ(game->Tray()[2]->Tone, 2);
}

TEST(SessionAddMoves, ResumesALevelThatRanOutOfMoves) {
    LevelDef level;
    level.targetScore = 100000;
    level.moves = 20;
    SessionState s = StateOf(Rows({}), {P("dot-0"), P("duo-0"), std::nullopt}, 1);
    s.moves = 20;
    auto game = Session::FromState(s, &level, nullptr, nullptr);
    ASSERT_EQ(game->Outcome(), Outcome::OutOfMoves);

    // The limit grows from 20 to 25 and the 20 moves made stay counted, which leaves 5.
    game->AddMoves(5);
    EXPECT_EQ(game->MovesLeft(), 5);
    EXPECT_EQ(game->MovesLimit(), 25);
    EXPECT_EQ(game->ExtraMoves(), 5);
    EXPECT_EQ(game->Revives(), 1);
    EXPECT_EQ(game->Outcome(), Outcome::Playing);
}

// Nothing fits from the start, but running out of moves is judged first. Once moves are left
// again, the same board and tray turn out to be stuck, because AddMoves does not deal a new tray
// as Thaw does.
TEST(SessionAddMoves, ComesBackStuckWhenNothingFits) {
    LevelDef level;
    level.targetScore = 100000;
    level.moves = 3;
    SessionState s = StateOf(Rows({"1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1",
                                   "1.1.1.1.", ".1.1.1.1"}),
                             {P("cube-0"), std::nullopt, std::nullopt}, 1);
    s.moves = 3;
    auto game = Session::FromState(s, &level, nullptr, nullptr);
    ASSERT_EQ(game->Outcome(), Outcome::OutOfMoves);
    game->AddMoves(5);
    EXPECT_EQ(game->Outcome(), Outcome::Stuck);
}

}  // namespace
}  // namespace Rimefold::Core
