/*
 * Checks the table text made from level statistics: a header, then the levels of each skill in the
 * order given.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "stats_csv.h"

namespace Rimefold {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    // getline yields no extra entry after a final line feed, so the count below is one header plus
    // two levels at two skills.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// tune_pack.py and spreadsheets read the table by column name; a row per level and skill.
TEST(StatsCsv, OneRowPerLevelAndSkillUnderNamedColumns) {
    LevelStats won;
    won.number = 10;
    won.runs = 4;
    won.wins = 3;
    won.stuck = 1;
    won.fastestWin = 8;
    won.winMoveCounts = {8, 12, 10};
    won.stars = {0, 1, 0, 2};
    LevelStats lost;
    lost.number = 11;
    lost.runs = 4;
    lost.outOfMoves = 4;

    const std::vector<std::string> lines = Lines(StatsCsv({{1.0, {won, lost}}, {0.5, {won, lost}}}));

    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0],
              "level,chapter,hard,skill,runs,wins,win_rate,mean_win_moves,median_win_moves,fastest_win,"
              "stars_1,stars_2,stars_3,stuck,out_of_moves,unfinished");
    // The win rate is 3 / 4. The median of 8, 12, 10 is 10 only once sorted, and stars[0] has no
    // column.
    EXPECT_EQ(lines[1], "10,1,1,1.00,4,3,0.7500,10.00,10,8,1,0,2,1,0,0");
    // Without wins the mean and median are written as 0.
    EXPECT_EQ(lines[2], "11,1,0,1.00,4,0,0.0000,0.00,0,0,0,0,0,0,4,0");
    EXPECT_EQ(lines[3].substr(0, 10), "10,1,1,0.5");
}

}  // namespace
}  // namespace Rimefold
