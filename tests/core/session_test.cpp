/*
 * Drives a game session through its factories and its Place call, then compares the returned
 * MoveResult with what the session's accessors say afterwards. Tests that need an exact position
 * load it from a SessionState or through the fixture helpers, so boards, trays and counters need
 * not be played up to. From there a move runs through placement, clearing, scoring, chain
 * counting, dealing and the verdict on the outcome. Classic sessions have no level, while level
 * sessions add goals and a move limit.
 */
#include "core/session.h"

#include <gtest/gtest.h>

#include "core/dealer.h"
#include "core/shapes.h"
#include "session_fixture.h"

namespace Rimefold::Core {
namespace {

using namespace Testing;

// The last argument seeds the deal: two sessions made from 42 describe themselves alike, and 43
// gives a different description.
TEST(SessionCreate, NewClassicDealsAFullTrayFromItsSeed) {
    auto game = Session::NewClassic(nullptr, nullptr, 42);
    EXPECT_EQ(game->Mode(), Mode::Classic);
    EXPECT_EQ(game->Level(), nullptr);
    EXPECT_EQ(game->Score(), 0);
    EXPECT_EQ(game->Outcome(), Outcome::Playing);
    for (const auto& piece : game->Tray()) ASSERT_TRUE(piece.has_value());

    EXPECT_EQ(Describe(*game), Describe(*Session::NewClassic(nullptr, nullptr, 42)));
    EXPECT_NE(Describe(*game), Describe(*Session::NewClassic(nullptr, nullptr, 43)));
}

TEST(SessionCreate, NewLevelLoadsLayoutAndCountsIceOnlyForTheIceGoal) {
    LevelDef level;
    level.targetScore = 100;
    level.layout = Rows({"iI.a...."});
    auto withoutGoal = Session::NewLevel(7, level, nullptr, 1);
    EXPECT_EQ(withoutGoal->LevelNumber(), 7);
    EXPECT_EQ(withoutGoal->Board().ToLayout(), level.layout);
    EXPECT_EQ(withoutGoal->IceTotal(), 0);
    EXPECT_EQ(withoutGoal->IceLeft(), 0);

    level.breakIce = true;
    auto withGoal = Session::NewLevel(7, level, nullptr, 1);
    EXPECT_EQ(withGoal->IceTotal(), 2);
    EXPECT_EQ(withGoal->IceLeft(), 2);
    EXPECT_EQ(withGoal->Outcome(), Outcome::Playing);
    ASSERT_NE(withGoal->Level(), nullptr);
    EXPECT_TRUE(withGoal->Level()->breakIce);
}

// Plays one dot move on a board whose top row lacks only its last cell: either onto that
// cell (a one-row clear) or into the bottom row (no clear). Counters carry over.
MoveResult PlayDot(std::unique_ptr<Session>& game, bool clears) {
    // Going through ToState and FromState swaps the board and tray while the chain, quiet and move
    // counters ride along. The caller's pointer is replaced, so references into the old session
    // are dead after the call.
    SessionState s = game->ToState();
    s.layout = Rows({"1111111."});
    // The tones were saved for the previous board and would not match the new layout.
    s.tones.clear();
    // Two dots are left after the move, so no call here uses up the tray and triggers a deal.
    s.tray = {P("dot-0"), P("dot-0"), P("dot-0")};
    game = Session::FromState(s, nullptr, nullptr, nullptr);
    // Both target cells are empty in the layout above, which is what makes dereferencing the
    // optional valid.
    return *game->Place(0, clears ? 0 : 7, clears ? 7 : 0);
}

// A clear adds one to the chain and restarts the count of quiet moves; the third quiet move in a
// row drops the chain to 0. Clear, quiet, quiet, clear therefore ends at 2. chainLost is reported
// when a chain of 2 is lost but not for a chain of 1.
TEST(SessionChain, GrowsWithClearsAndIsLostAfterThreeQuietMoves) {
    struct Step { bool clears; int32_t chain; bool chainLost; Cheer cheer; };
    struct Case { const char* name; std::vector<Step> steps; };
    const Case cases[] = {
        {"clear, quiet, quiet, clear",
         {{true, 1, false, Cheer::None}, {false, 1, false, Cheer::None}, {false, 1, false, Cheer::None},
          {true, 2, false, Cheer::None}}},
        {"two clears then three quiet moves",
         {{true, 1, false, Cheer::None}, {true, 2, false, Cheer::None}, {false, 2, false, Cheer::None},
          {false, 2, false, Cheer::None}, {false, 0, true, Cheer::None}}},
        {"a chain of one is lost silently",
         {{true, 1, false, Cheer::None}, {false, 1, false, Cheer::None}, {false, 1, false, Cheer::None},
          {false, 0, false, Cheer::None}}},
        {"one row at chain 3 is Chilly",
         {{true, 1, false, Cheer::None}, {true, 2, false, Cheer::None}, {true, 3, false, Cheer::Chilly}}},
    };
    for (const Case& c : cases) {
        // A fresh session per case, as the chain would otherwise carry over from the case before.
        auto game = Session::NewClassic(nullptr, nullptr, 5);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            const MoveResult result = PlayDot(game, step.clears);
            EXPECT_EQ(result.chain, step.chain) << c.name << ", move " << i + 1;
            EXPECT_EQ(game->Chain(), step.chain) << c.name << ", move " << i + 1;
            EXPECT_EQ(result.chainLost, step.chainLost) << c.name << ", move " << i + 1;
            EXPECT_EQ(result.cheer, step.cheer) << c.name << ", move " << i + 1;
        }
    }
}

TEST(SessionChain, QuietKeepsCountingAfterTheChainIsGoneAndBestChainStays) {
    auto game = Session::NewClassic(nullptr, nullptr, 5);
    PlayDot(game, true);
    PlayDot(game, true);
    // The chain falls to 0 on the third of these moves, yet Quiet goes on to 4 instead of
    // restarting. Moves counts clearing and quiet moves alike: 2 + 4 = 6.
    for (int i = 0; i < 4; ++i) PlayDot(game, false);
    EXPECT_EQ(game->Chain(), 0);
    EXPECT_EQ(game->Quiet(), 4);
    EXPECT_EQ(game->BestChain(), 2);
    EXPECT_EQ(game->LinesCleared(), 2);
    EXPECT_EQ(game->Moves(), 6);
    PlayDot(game, true);
    EXPECT_EQ(game->Quiet(), 0);
    EXPECT_EQ(game->Chain(), 1);
}

TEST(SessionPlace, RowAndColumnAtOnceScoreTogetherAndEmptyTheBoard) {
    // Row 2 and column 5 cross at the empty cell (2, 5), so one dot completes both. duo-0 waits in
    // the second slot so that the tray is not used up and dealt stays false.
    auto game = ClassicAt(Rows({".....1..", ".....1..", "11111.11", ".....1..", ".....1..", ".....1..",
                                ".....1..", ".....1.."}),
                          {P("dot-0"), P("duo-0"), std::nullopt});
    ASSERT_EQ(game->Outcome(), Outcome::Playing);
    const std::optional<MoveResult> result = game->Place(0, 2, 5);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->clear.Lines(), 2);
    // 1 for the placed cell, then 8 + 8 - 1 = 15 cleared cells (the crossing counts once) times 2
    // lines times 10, and 300 more with the emptied board: 601.
    EXPECT_EQ(result->points, 1 + 15 * 2 * 10 + 300);
    EXPECT_EQ(result->cheer, Cheer::Frosty);
    EXPECT_TRUE(result->boardEmptied);
    EXPECT_FALSE(result->dealt);
    EXPECT_EQ(result->piece.Shape, Shapes::Get("dot-0"));
    EXPECT_FALSE(game->Tray()[0].has_value());
    EXPECT_EQ(game->Score(), result->points);
    EXPECT_EQ(game->Board().Filled, 0u);
}

TEST(SessionPlace, RefusesBadMovesAndChangesNothing) {
    // duo-0 is two cells wide and cube-0 two by two, so column 7 and row 7 keep the anchor on the
    // board but push a cell beyond it.
    auto game = ClassicAt(Rows({"1......."}), {P("duo-0"), std::nullopt, P("cube-0")});
    const std::string before = Describe(*game);
    struct Case { const char* name; int32_t slot, row, col; };
    const Case cases[] = {
        {"negative slot", -1, 3, 3}, {"slot past the tray", 3, 3, 3}, {"empty slot", 1, 3, 3},
        {"overlapping a block", 0, 0, 0}, {"off the left", 0, 3, -1}, {"off the right", 0, 3, 7},
        {"off the bottom", 2, 7, 0}, {"off the top", 2, -1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(game->CanPlace(c.slot, c.row, c.col)) << c.name;
        EXPECT_FALSE(game->Place(c.slot, c.row, c.col).has_value()) << c.name;
        // Compared after each attempt, so a refused move that altered something is pinned to its
        // own case.
        EXPECT_EQ(Describe(*game), before) << c.name;
    }
}

TEST(SessionPlace, LastPieceDealsANewTrayThatSeesTheNewScore) {
    // 2999 + 1 point for the dot: the new tray comes from the ramp at 3000.
    for (int32_t scoreBefore : {2999, 7000}) {
        // The dot is the sole piece, so placing it uses up the tray and forces a deal. It clears
        // nothing on the empty board, which keeps the gain at exactly 1 point.
        SessionState s = StateOf(Rows({}), {std::nullopt, P("dot-0"), std::nullopt});
        s.score = scoreBefore;
        auto game = Session::FromState(s, nullptr, nullptr, nullptr);
        const std::optional<MoveResult> result = game->Place(1, 4, 4);
        ASSERT_TRUE(result.has_value());
        EXPECT_TRUE(result->dealt);
        EXPECT_EQ(result->outcome, Outcome::Playing);

        Rng rng(0);
        // Writing the state directly bypasses what the constructor makes of its seed. It has to
        // equal the generator state the session was loaded with, or the trays differ.
        rng.state = 88172645463325252u;
        const auto expected = Dealer::Deal(game->Board(), ClassicSettings{}.At(scoreBefore + 1), rng, 0.0f, 0);
        for (size_t slot = 0; slot < expected.size(); ++slot) {
            ASSERT_TRUE(game->Tray()[slot].has_value());
            EXPECT_EQ(*game->Tray()[slot], expected[slot]) << "score " << scoreBefore << ", slot " << slot;
        }
    }
}

TEST(SessionOutcome, StuckWhenNothingFitsAndThenEveryMoveIsRefused) {
    // On a checkerboard no two empty cells share an edge, so neither duo nor the cube fits, though
    // a dot would. The session is Stuck as soon as it is loaded, before a move is tried.
    auto game = ClassicAt(Rows({"1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1",
                                "1.1.1.1.", ".1.1.1.1"}),
                          {P("duo-0"), P("duo-1"), P("cube-0")});
    EXPECT_EQ(game->Outcome(), Outcome::Stuck);
    EXPECT_FALSE(game->AnyFits());
    EXPECT_FALSE(game->Place(0, 0, 1).has_value());
}

// Builds a level with a score goal and a move limit; a limit of 0 means none.
LevelDef TargetLevel(int32_t target, int32_t moves) {
    LevelDef level;
    level.targetScore = target;
    level.moves = moves;
    return level;
}

// Both sessions have one move to reach 50 points. Completing the row brings at least 1 + 8 * 10 =
// 81, and the met goal takes precedence over the used-up limit. The dot in the corner brings 1
// point and ends the game.
TEST(SessionLevel, AWinOnTheLastAllowedMoveIsAWin) {
    const LevelDef level = TargetLevel(50, 1);
    auto winner = LevelAt(level, Rows({"1111111."}), {P("dot-0"), P("dot-0"), std::nullopt});
    EXPECT_EQ(winner->MovesLeft(), 1);
    EXPECT_EQ(winner->Place(0, 0, 7)->outcome, Outcome::Won);
    EXPECT_EQ(winner->Stars(), 3);

    auto loser = LevelAt(level, Rows({"1111111."}), {P("dot-0"), P("dot-0"), std::nullopt});
    EXPECT_EQ(loser->Place(0, 7, 0)->outcome, Outcome::OutOfMoves);
    EXPECT_EQ(loser->MovesLeft(), 0);
    EXPECT_EQ(loser->Stars(), 0);
    // A dot is left and (0, 7) is still free, so it is the finished outcome that refuses this
    // move.
    EXPECT_FALSE(loser->CanPlace(1, 0, 7));
    EXPECT_FALSE(loser->Place(1, 0, 7).has_value());
}

TEST(SessionLevel, StarsCountTheWinningMove) {
    LevelDef level = TargetLevel(50, 40);
    SessionState s = StateOf(Rows({"1111111."}), {P("dot-0")}, 1);
    // The counter is raised before the stars are worked out: the winning move makes 28 of 40, and
    // that count earns one star.
    s.moves = 27;
    auto game = Session::FromState(s, &level, nullptr, nullptr);
    game->Place(0, 0, 7);
    ASSERT_EQ(game->Outcome(), Outcome::Won);
    EXPECT_EQ(game->Moves(), 28);
    EXPECT_EQ(game->Stars(), 1);
}

TEST(SessionLevel, NoMoveLimitMeansNoOutOfMoves) {
    LevelDef level = TargetLevel(100000, 0);
    SessionState s = StateOf(Rows({}), {P("dot-0")}, 1);
    s.moves = 500;
    auto game = Session::FromState(s, &level, nullptr, nullptr);
    EXPECT_EQ(game->MovesLimit(), 0);
    // The largest int32_t stands for "no limit", so a caller has to look at MovesLimit to tell it
    // from a real count.
    EXPECT_EQ(game->MovesLeft(), 2147483647);
    EXPECT_EQ(game->Place(0, 3, 3)->outcome, Outcome::Playing);
}

TEST(SessionLevel, IceGoalWonWhenTheLastFrozenBlockBreaks) {
    LevelDef level;
    level.breakIce = true;
    // Seven thick blocks above four thin ones and three plain ones: 7 + 4 = 11 ice blocks.
    level.layout = Rows({"IIIIIII.", "iiii111."});
    auto game = LevelAt(level, level.layout, {P("dot-0"), P("dot-0"), P("dot-0")});
    ASSERT_EQ(game->IceTotal(), 11);

    EXPECT_EQ(game->Place(0, 1, 7)->clear.iceBroken, 4);
    EXPECT_EQ(game->IceLeft(), 7);
    // Thick ice only cracks at its first clear.
    EXPECT_EQ(game->Place(1, 0, 7)->outcome, Outcome::Playing);
    EXPECT_EQ(game->IceBroken(), 4);
    EXPECT_FALSE(game->GoalsMet());

    // The previous clear of row 0 left the cracked blocks in place but took the dot away, so (0,
    // 7) is free again and the same move now breaks all seven.
    const MoveResult last = *game->Place(2, 0, 7);
    EXPECT_EQ(last.clear.iceBroken, 7);
    EXPECT_EQ(last.outcome, Outcome::Won);
    EXPECT_EQ(game->IceLeft(), 0);
    EXPECT_EQ(game->Stars(), 3);
}

TEST(SessionLevel, GemGoalCountsGemsOfEachKindAndAllGoalsMustBeMet) {
    LevelDef level;
    // This array starts at index 0 for kind 1, while GemsLeft and Gems take the kind itself: two
    // of kind 1 (a), one of kind 2 (b), none of kind 3.
    level.gems = {2, 1, 0};
    level.targetScore = 1000;
    // The a in row 1 is outside the cleared row, so it is not counted, and it keeps the board from
    // being emptied.
    auto game = LevelAt(level, Rows({"aab1111.", "a......."}), {P("dot-0"), P("dot-0"), P("dot-0")});
    EXPECT_EQ(game->GemsLeft(1), 2);
    EXPECT_EQ(game->GemsLeft(2), 1);
    EXPECT_EQ(game->GemsLeft(3), 0);

    const MoveResult result = *game->Place(0, 0, 7);
    EXPECT_EQ(result.clear.gems[1], 2);
    EXPECT_EQ(game->Gems()[1], 2);
    EXPECT_EQ(game->Gems()[2], 1);
    EXPECT_EQ(game->GemsLeft(1), 0);
    // Gems are in, but the score goal of 1000 is still open.
    EXPECT_EQ(result.outcome, Outcome::Playing);
    EXPECT_EQ(game->Score(), 1 + 80);
}

TEST(SessionLevel, ClassicHasNoGoals) {
    auto game = Session::NewClassic(nullptr, nullptr, 3);
    // With no level the goals count as not met, rather than as trivially met.
    EXPECT_FALSE(game->GoalsMet());
    EXPECT_EQ(game->GemsLeft(1), 0);
    EXPECT_EQ(game->IceLeft(), 0);
    EXPECT_EQ(game->MovesLeft(), 2147483647);
    EXPECT_EQ(game->Stars(), 0);
}

}  // namespace
}  // namespace Rimefold::Core
