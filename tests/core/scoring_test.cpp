/*
 * Checks the points for a move and the cheer shown for it against tables of worked cases. Both are
 * called with plain numbers and no session, so a failure here lies in the formula or the rounding
 * and not in how a game counts its lines or chain.
 */
#include "core/scoring.h"

#include <gtest/gtest.h>

namespace Rimefold::Core {
namespace {

struct PointsCase {
    const char* name;
    float chainStep;
    int32_t perBlockCleared;
    int32_t placed, cleared, lines, chain;
    bool emptied;
    int32_t expected;
};

// A clear is worth cleared * perBlockCleared * lines * (1 + chainStep * (chain - 1)), rounded half
// to even, and the placed blocks are added to it. Row and column at chain 2: 15 * 10 * 2 * 1.25 =
// 375, plus 3 placed.
TEST(ScoringPoints, MatchesTheWorkedExamplesAndRounding) {
    const PointsCase cases[] = {
        {"one row at chain 1", 0.25f, 10, 4, 8, 1, 1, false, 84},
        {"row and column at chain 2", 0.25f, 10, 3, 15, 2, 2, false, 3 + 375},
        {"third clearing move", 0.25f, 10, 2, 8, 1, 3, false, 2 + 120},
        {"board emptied adds the bonus", 0.25f, 10, 2, 8, 1, 1, true, 2 + 80 + 300},
        {"no line ignores board emptied", 0.25f, 10, 5, 0, 0, 4, true, 5},
        {"negative lines count as none", 0.25f, 10, 5, 8, -1, 4, false, 5},
        {"chain 0 and 1 share multiplier 1", 0.25f, 10, 0, 8, 1, 0, false, 80},
        {"37.5 rounds to even 38", 0.25f, 1, 0, 15, 2, 2, false, 38},
        {"10.5 rounds to even 10", 0.3125f, 1, 0, 8, 1, 2, false, 10},
        {"cracked ice counts as cleared", 0.25f, 10, 1, 8, 1, 1, false, 81},
    };
    for (const PointsCase& c : cases) {
        ScoreRules rules;
        rules.chainStep = c.chainStep;
        rules.perBlockCleared = c.perBlockCleared;
        EXPECT_EQ(Scoring::Points(rules, c.placed, c.cleared, c.lines, c.chain, c.emptied), c.expected)
            << c.name;
    }
}

TEST(ScoringPoints, ChainStepProductIsRoundedToFloat) {
    // 1/6 in float times 3 is 0.50000001 in double but exactly 0.5 in float, so the clear
    // of 3 is 4.5 and goes to the even 4; a double product would give 5.
    ScoreRules rules;
    rules.perBlockCleared = 1;
    rules.chainStep = 1.0f / 6.0f;
    EXPECT_EQ(Scoring::Points(rules, 0, 3, 1, 4, false), 4);
}

// From two lines on the line count alone decides, and four or more share the top cheer. A single
// line needs a chain of at least 3, and without a line even a chain of 9 gives none.
TEST(ScoringCheer, FollowsLinesThenChain) {
    struct Case { int32_t lines, chain; Cheer expected; };
    const Case cases[] = {
        {0, 9, Cheer::None},     {-1, 3, Cheer::None},     {1, 1, Cheer::None},
        {1, 2, Cheer::None},     {1, 3, Cheer::Chilly},    {1, 7, Cheer::Chilly},
        {2, 0, Cheer::Frosty},   {3, 1, Cheer::Blizzard}, {4, 1, Cheer::Avalanche},
        {6, 0, Cheer::Avalanche},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Scoring::CheerFor(c.lines, c.chain), c.expected) << c.lines << " lines, chain " << c.chain;
}

}  // namespace
}  // namespace Rimefold::Core
