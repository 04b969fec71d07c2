// The pack the game ships: readable by the game's reader, 100 levels, every one sound.
#include <gtest/gtest.h>

#include "config/game_config.h"
#include "pack_check.h"
#include "pack_file.h"
#include "pack_layout.h"

namespace Rimefold {
namespace {

TEST(ShippedPack, HasFiveChaptersOfSoundLevels) {
    const PackFile pack = ReadPackFile(RIMEFOLD_LEVEL_PACK);
    ASSERT_TRUE(pack.levels) << pack.error;
    EXPECT_EQ(pack.levels->size(), 5u * PackLayout::PerChapter);
    for (const LevelFailure& f : CheckPack(*pack.levels)) ADD_FAILURE() << "level " << f.number << ": " << f.message;
}

TEST(ShippedPack, IsTheOneTheGameLoads) {
    const GameConfig config = GameConfig::LoadFrom(RIMEFOLD_RESOURCES_DIR);
    const PackFile pack = ReadPackFile(RIMEFOLD_LEVEL_PACK);
    ASSERT_TRUE(pack.levels) << pack.error;
    ASSERT_EQ(config.LevelCount(), static_cast<int>(pack.levels->size()));
    EXPECT_EQ(config.Level(1)->layout, pack.levels->front().layout);
    EXPECT_EQ(config.Level(config.LevelCount())->layout, pack.levels->back().layout);
}

TEST(ShippedPack, OpensWithScoreGoalsAndNoMoveLimit) {
    // New players meet one idea at a time: the first levels ask for points only, and no
    // level of the first chapter counts moves.
    const PackFile pack = ReadPackFile(RIMEFOLD_LEVEL_PACK);
    ASSERT_TRUE(pack.levels) << pack.error;
    for (size_t i = 0; i < 3; ++i) {
        const Core::LevelDef& level = (*pack.levels)[i];
        EXPECT_GT(level.targetScore, 0) << "level " << i + 1;
        EXPECT_FALSE(level.HasGemGoal()) << "level " << i + 1;
        EXPECT_FALSE(level.breakIce) << "level " << i + 1;
    }
    for (size_t i = 0; i < static_cast<size_t>(PackLayout::PerChapter); ++i) {
        EXPECT_LE((*pack.levels)[i].moves, 0) << "level " << i + 1;
    }
}

}  // namespace
}  // namespace Rimefold
