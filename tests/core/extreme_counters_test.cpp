// Stored games and configurations come from files that can be edited or damaged:
// counters at the limits of their type must saturate, never wrap.
#include <gtest/gtest.h>

#include <limits>

#include "core/saturating.h"
#include "core/scoring.h"
#include "core/session.h"
#include "session_fixture.h"

namespace Rimefold::Core {
namespace {

using namespace Testing;

// Two of these added together need 33 bits, so every sum below that starts here overflows an
// int32_t unless the code saturates first.
constexpr int32_t Max = std::numeric_limits<int32_t>::max();
constexpr int32_t Min = std::numeric_limits<int32_t>::min();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

TEST(SaturatingTest, StopsAtTheLimitsOfTheType) {
    EXPECT_EQ(SaturatingAdd(Max, 1), Max);
    EXPECT_EQ(SaturatingAdd(Min, -1), Min);
    EXPECT_EQ(SaturatingAdd(5, -7), -2);
    EXPECT_EQ(SaturatingSub(Min, 1), Min);
    // The exact result is 2147483648, one more than Max, so even a subtraction from zero has to be
    // checked.
    EXPECT_EQ(SaturatingSub(0, Min), Max);
    // The product is 2 to the power 80, so a 64-bit multiplication has no wider built-in type to
    // lean on; the next check needs the sign of the product to pick the lower limit.
    EXPECT_EQ(SaturatingMul(int64_t{1} << 40, int64_t{1} << 40), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(SaturatingMul(-(int64_t{1} << 40), int64_t{1} << 40), std::numeric_limits<int64_t>::min());
    int32_t counter = Max - 1;
    EXPECT_EQ(SaturatingIncrease(counter, int64_t{5}), Max);
    counter = 0;
    // The step is wider than the counter. Narrowing it to 32 bits first would turn it into 0 and
    // leave the counter where it was.
    EXPECT_EQ(SaturatingIncrease(counter, std::numeric_limits<int64_t>::min()), Min);
    EXPECT_EQ(SaturatingInt32(1e300), Max);
    EXPECT_EQ(SaturatingInt32(-1e300), Min);
    // Converting NaN to an integer is undefined in C++, so it needs its own answer, and that
    // answer is 0.
    EXPECT_EQ(SaturatingInt32(std::numeric_limits<double>::quiet_NaN()), 0);
}

// Each row pushes one part of the rules to an extreme and leaves the rest ordinary, so a failure
// names the part at fault. In the last row the NaN makes the whole result 0, not just the chain's
// share.
TEST(ScoringPoints, RulesNearTheLimitSaturateInsteadOfWrapping) {
    const struct {
        const char* what;
        ScoreRules rules;
        int32_t placed, cleared, lines, chain;
        bool emptied;
        int32_t expected;
    } cases[] = {
        {"placing", {Max, 10, 0.25f, 3, 300}, 5, 0, 0, 1, false, Max},
        {"clearing", {1, Max, 0.25f, 3, 300}, 4, 16, 2, 1, false, Max},
        {"negative clearing", {1, Min, 0.25f, 3, 300}, 4, 16, 2, 1, false, Min},
        {"a long chain", {1, 10, 1e30f, 3, 300}, 4, 8, 1, 9, false, Max},
        {"the bonus", {1, 10, 0.25f, 3, Max}, 4, 8, 1, 1, true, Max},
        {"a chain step that is not a number", {1, 10, NaN, 3, 0}, 4, 8, 1, 2, false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Scoring::Points(c.rules, c.placed, c.cleared, c.lines, c.chain, c.emptied), c.expected) << c.what;
    }
}

SessionState AtTheLimit(SessionState s) {
    // The board and the pieces stay as the caller built them. Equal iceBroken and iceTotal mean no
    // ice is left to break.
    s.score = s.chain = s.quiet = s.moves = s.extraMoves = s.revives = s.lines = s.bestChain = Max;
    s.iceBroken = s.iceTotal = Max;
    // Gems are indexed by kind, 1 to 3, so entry 0 stays empty.
    s.gems = {0, Max, Max, Max};
    return s;
}

TEST(SessionExtremes, AClassicGameAtTheLimitKeepsPlayingWithSaturatedCounters) {
    auto game = Session::FromState(AtTheLimit(StateOf(Rows({"0000000."}), {P("dot-0"), P("dot-0"), P("dot-0")})),
                                   nullptr, nullptr, nullptr);
    ASSERT_NE(game, nullptr);
    // Slot 0 goes to row 0, column 7, the one gap in the row, so this move clears a line and tries
    // to raise counters already at Max.
    const std::optional<MoveResult> clear = game->Place(0, 0, 7);
    ASSERT_TRUE(clear);
    EXPECT_EQ(game->Score(), Max);
    EXPECT_EQ(game->Moves(), Max);
    EXPECT_EQ(game->Chain(), Max);
    EXPECT_EQ(game->LinesCleared(), Max);
    ASSERT_TRUE(game->Place(1, 3, 3));
    // Quiet also started at Max; the clear took it to 0 and the second placement, which clears
    // nothing, made it 1.
    EXPECT_EQ(game->Quiet(), 1);  // a clear resets it
    EXPECT_TRUE(game->PickBlock(3 * 8 + 3));
    game->Thaw(Max);
    EXPECT_EQ(game->Revives(), Max);
    EXPECT_EQ(game->Score(), Max);
}

TEST(SessionExtremes, LevelLimitsAndGoalsAtTheLimitNeitherWrapNorEndTheGame) {
    LevelDef level;
    level.moves = Max;
    // Goals for kinds 1 to 3. With Max gems collected, Min - Max would wrap to 1 and ask for one
    // more gem; GemsLeft(1) must be 0.
    level.gems = {Min, Max, 1};
    level.targetScore = Max;
    SessionState s = AtTheLimit(StateOf(Rows({"a......."}), {P("dot-0")}, 1));
    // The limit is already Max plus Max extra moves, saturated to Max. A low move count leaves Max
    // - 5 to play, so the game is not over.
    s.moves = 5;
    auto game = Session::FromState(s, &level, nullptr, nullptr);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->MovesLimit(), Max);
    EXPECT_EQ(game->MovesLeft(), Max - 5);
    EXPECT_EQ(game->GemsLeft(1), 0);
    EXPECT_EQ(game->GemsLeft(2), 0);
    EXPECT_EQ(game->IceLeft(), 0);
    game->AddMoves(Max);
    EXPECT_EQ(game->ExtraMoves(), Max);
    EXPECT_EQ(game->Revives(), Max);
    // Cell 0 holds the gem "a", kind 1. Picking it adds to a count that is already full.
    EXPECT_TRUE(game->PickBlock(0));
    EXPECT_EQ(game->Gems()[1], Max);
}

}  // namespace
}  // namespace Rimefold::Core
