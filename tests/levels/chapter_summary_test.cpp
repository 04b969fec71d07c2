/*
 * Checks how per-level win statistics are rolled up into chapters. Both tests take their input
 * from one generator whose win counts follow from the level number, so every expected mean,
 * minimum and fastest win can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "chapter_summary.h"

namespace Rimefold {
namespace {

// Level n is won n % 7 + 1 times out of 10; level 30 is never won.
std::vector<LevelStats> StatsFor(int32_t levels) {
    std::vector<LevelStats> stats;
    for (int32_t n = 1; n <= levels; ++n) {
        LevelStats s;
        s.number = n;
        s.runs = 10;
        s.wins = n == 30 ? 0 : n % 7 + 1;
        // An unwon level carries a fastestWin of 0, which a plain minimum would wrongly pick.
        s.fastestWin = s.wins > 0 ? n + 2 : 0;
        stats.push_back(s);
    }
    return stats;
}

TEST(ChapterSummary, ChaptersOfTwentyWithAShortLastOne) {
    const std::vector<ChapterSummary> chapters = SummariseChapters(StatsFor(45));
    ASSERT_EQ(chapters.size(), 3u);
    EXPECT_EQ(chapters[2].chapter, 3);
    EXPECT_EQ(chapters[2].first, 41);
    EXPECT_EQ(chapters[2].last, 45);
    // Levels 41..45 win 7, 1, 2, 3, 4 times in 10.
    EXPECT_DOUBLE_EQ(chapters[2].meanWinRate, 1.7 / 5);
    EXPECT_DOUBLE_EQ(chapters[2].minWinRate, 0.1);
    EXPECT_EQ(chapters[2].hardestLevel, 42);
}

TEST(ChapterSummary, HardLevelsAreLeftOutOfThePlainMeanAndUnwonLevelsOutOfTheFastest) {
    const std::vector<ChapterSummary> chapters = SummariseChapters(StatsFor(40));
    ASSERT_EQ(chapters.size(), 2u);
    const ChapterSummary& second = chapters[1];
    double plain = 0;
    for (int32_t n = 21; n <= 40; ++n) {
        if (n != 30 && n != 40) plain += (n % 7 + 1) / 10.0;
    }
    // Leaving 30 and 40 out of the twenty levels gives the divisor 18.
    EXPECT_NEAR(second.meanPlainWinRate, plain / 18, 1e-12);
    EXPECT_DOUBLE_EQ(second.minWinRate, 0.0);
    EXPECT_EQ(second.hardestLevel, 30);
    // Level 21 is won in 21 + 2 = 23 moves; level 30's 0 is skipped.
    EXPECT_EQ(second.fastestWin, 23);
}

}  // namespace
}  // namespace Rimefold
