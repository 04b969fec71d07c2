/*
 * Checks the rules of a level definition: which problem validation reports and in what wording,
 * how many stars a move count earns, how gem and ice goals are read, and that a copy stands alone.
 * Most validation cases start from a small valid level and change what the case is about, so the
 * expected message can be traced to that change. An empty message means the level is valid.
 */
#include "core/level_def.h"

#include <gtest/gtest.h>

#include <string>

namespace Rimefold::Core {
namespace {

const std::string Empty(64, '.');

// A layout with the given characters written from cell `at` onward.
std::string LayoutWith(int at, const std::string& cells) {
    std::string layout = Empty;
    // Replaces as many cells as it writes, so the layout stays at 64 as long as the cells end
    // within the board.
    layout.replace(static_cast<size_t>(at), cells.size(), cells);
    return layout;
}

// A score goal is enough for a valid level, so a message in a case built on this one comes from
// the case's own change.
LevelDef ScoreLevel() {
    LevelDef level;
    level.targetScore = 500;
    return level;
}

TEST(LevelDefValidate, ReportsTheFirstProblemWithItsExactMessage) {
    struct Case {
        const char* name;
        LevelDef level;
        std::string message;
    };
    auto with = [](auto change) {
        LevelDef level = ScoreLevel();
        change(level);
        return level;
    };
    std::string firstColumnFull = Empty;
    for (int row = 0; row < 8; ++row) firstColumnFull[static_cast<size_t>(row) * 8] = '3';

    // Levels with two problems fix the order of the checks: row 1, then column 1, then row 2.
    // Messages count from 1, so cells 56 to 63 are row 8. The accented letter takes two bytes in
    // UTF-8, which makes that text 65 bytes long; cells must be counted as characters for it to
    // pass the length check. Gems already on the board count towards the goal, and a shortfall is
    // a problem only when no gems are dealt.
    const Case cases[] = {
        {"new level", LevelDef{}, "The level has no goal."},
        {"score goal", ScoreLevel(), ""},
        {"63 valid cells", with([](LevelDef& l) { l.layout = std::string(63, '.'); }), "The layout must have 64 cells."},
        {"65 cells", with([](LevelDef& l) { l.layout = std::string(65, '.'); }), "The layout must have 64 cells."},
        {"empty layout", with([](LevelDef& l) { l.layout.clear(); }), "The layout must have 64 cells."},
        {"unknown letter", with([](LevelDef& l) { l.layout = LayoutWith(5, "axI"); }), "Unknown cell 'x' in the layout."},
        {"a non-ASCII letter is one unknown cell", with([](LevelDef& l) { l.layout = std::string(63, '.') + "\u00e9"; }),
         "Unknown cell '\u00e9' in the layout."},
        {"tone 7 is not a cell", with([](LevelDef& l) { l.layout = LayoutWith(9, "7"); }), "Unknown cell '7' in the layout."},
        {"first row full", with([](LevelDef& l) { l.layout = LayoutWith(0, "01234560"); }), "Row 1 is already full."},
        {"first column full", with([&](LevelDef& l) { l.layout = firstColumnFull; }), "Column 1 is already full."},
        {"row 1 before column 1", with([](LevelDef& l) { l.layout = LayoutWith(0, "iiiiiiii") ; l.layout[8] = '1'; }),
         "Row 1 is already full."},
        {"column 1 before row 2", with([&](LevelDef& l) { l.layout = firstColumnFull; l.layout.replace(8, 8, "cccccccc"); }),
         "Column 1 is already full."},
        {"row of thick ice counts as full", with([](LevelDef& l) { l.layout = LayoutWith(56, "IIIIIIII"); }),
         "Row 8 is already full."},
        {"ice goal without ice", with([](LevelDef& l) { l.breakIce = true; }),
         "Break the ice is ticked but the layout has no frozen blocks."},
        {"ice goal with one thick block", with([](LevelDef& l) { l.breakIce = true; l.layout = LayoutWith(20, "I"); }), ""},
        {"ice goal alone is a goal", [] { LevelDef l; l.breakIce = true; l.layout = LayoutWith(3, "i"); return l; }(), ""},
        {"too few gems and none dealt",
         with([](LevelDef& l) { l.gems = {2, 0, 0}; l.layout = LayoutWith(10, "a"); }),
         "The level needs 2 gems of kind 1 but only 1 are on the board and gem chance is 0."},
        {"kind 3 short after kinds 1 and 2 pass",
         with([](LevelDef& l) { l.gems = {1, 1, 3}; l.layout = LayoutWith(10, "abcc"); }),
         "The level needs 3 gems of kind 3 but only 2 are on the board and gem chance is 0."},
        {"gems dealt make up the shortfall",
         with([](LevelDef& l) { l.gems = {2, 0, 0}; l.layout = LayoutWith(10, "a"); l.gemChance = 0.1f; }), ""},
        {"gem goal alone is a goal",
         [] { LevelDef l; l.gems = {0, 1, 0}; l.layout = LayoutWith(40, "b"); return l; }(), ""},
        {"negative moves", with([](LevelDef& l) { l.moves = -1; }), "Moves and par can't be negative."},
        {"negative par", with([](LevelDef& l) { l.par = -3; }), "Moves and par can't be negative."},
        {"no move limit", with([](LevelDef& l) { l.moves = 0; }), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.level.Validate(), c.message) << c.name;
}

TEST(LevelDefStars, ThreeWithinParTwoWithinAThirdMore) {
    struct Case { int32_t par, moves, stars; };
    // The limit for two stars is par plus a third, rounded up: par 20 gives 26.67, so 27 moves
    // still earn two and 28 only one; par 10 gives 13.33, so 14 and 15 part there. A par of zero
    // or less sets no target and gives three stars.
    const Case cases[] = {
        {20, 0, 3},  {20, 20, 3}, {20, 21, 2}, {20, 27, 2}, {20, 28, 1},
        {10, 14, 2}, {10, 15, 1}, {0, 500, 3}, {-4, 99, 3},
    };
    for (const Case& c : cases) {
        LevelDef level;
        level.par = c.par;
        EXPECT_EQ(level.Stars(c.moves), c.stars) << "par " << c.par << ", " << c.moves << " moves";
    }
}

TEST(LevelDefGoals, ReadGemsAndIceSafely) {
    LevelDef level;
    level.gems = {4, 0, 7};
    level.layout = LayoutWith(0, "iI.a");
    // Kinds count from 1, so kind 1 reads gems[0]; a kind outside the list has a goal of 0 instead
    // of reading past it.
    EXPECT_EQ(level.GemGoal(1), 4);
    EXPECT_EQ(level.GemGoal(3), 7);
    EXPECT_EQ(level.GemGoal(0), 0);
    EXPECT_EQ(level.GemGoal(4), 0);
    EXPECT_EQ(level.GemGoal(-1), 0);
    EXPECT_TRUE(level.HasGemGoal());
    EXPECT_EQ(level.IceInLayout(), 2);

    level.gems = {5};  // a short list, as a hand-written file may give
    EXPECT_EQ(level.GemGoal(1), 5);
    EXPECT_EQ(level.GemGoal(2), 0);

    level.gems.clear();
    level.layout.clear();
    EXPECT_FALSE(level.HasGemGoal());
    EXPECT_EQ(level.IceInLayout(), 0);
    // Copy fills an empty gem list up to three zeros.
    EXPECT_EQ(level.Copy().gems, (std::vector<int32_t>{0, 0, 0}));
}

TEST(LevelDefCopy, IsIndependentOfTheOriginal) {
    LevelDef level = ScoreLevel();
    level.gems = {1, 2, 3};
    level.origin = "hand-made";
    LevelDef copy = level.Copy();
    copy.gems[0] = 9;
    copy.dealer.huge = 0.0f;
    EXPECT_EQ(level.gems[0], 1);
    // Changing the copy's dealer must leave the original at its default, Normal.
    EXPECT_EQ(level.dealer, DealerSettings::Normal());
    EXPECT_EQ(copy.origin, "hand-made");
    EXPECT_EQ(copy.targetScore, 500);
}

}  // namespace
}  // namespace Rimefold::Core
