/*
 * Checks that a whole pack is examined rather than stopped at its first bad level, with failures
 * numbered by position in the pack, counting from 1.
 */
#include <gtest/gtest.h>

#include "pack_check.h"

namespace Rimefold {
namespace {

Core::LevelDef ScoreLevel() {
    Core::LevelDef level;
    level.targetScore = 500;
    return level;
}

TEST(CheckPack, ReportsEveryFailingLevelWithItsNumberInOrder) {
    // A default level sets no target, which is what makes it fail.
    Core::LevelDef noGoal;
    Core::LevelDef shortLayout = ScoreLevel();
    shortLayout.layout = std::string(63, '.');
    Core::LevelDef fullRow = ScoreLevel();
    // Eight filled cells and 56 empty ones make 64, so the length is right and only the full row
    // is at fault.
    fullRow.layout = "00000000" + std::string(56, '.');

    const std::vector<LevelFailure> failures =
        CheckPack({ScoreLevel(), noGoal, ScoreLevel(), shortLayout, fullRow});

    ASSERT_EQ(failures.size(), 3u);
    EXPECT_EQ(failures[0].number, 2);
    EXPECT_EQ(failures[0].message, "The level has no goal.");
    EXPECT_EQ(failures[1].number, 4);
    EXPECT_EQ(failures[1].message, "The layout must have 64 cells.");
    EXPECT_EQ(failures[2].number, 5);
    EXPECT_EQ(failures[2].message, "Row 1 is already full.");
}

TEST(CheckPack, SoundPackHasNoFailures) {
    EXPECT_TRUE(CheckPack({ScoreLevel(), ScoreLevel()}).empty());
    EXPECT_TRUE(CheckPack({}).empty());
}

}  // namespace
}  // namespace Rimefold
