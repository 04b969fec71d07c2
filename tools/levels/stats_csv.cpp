/*
 * Writes the header, then the rows of one skill run after another, levels in order within each.
 * Header names and format arguments are matched by position only, so a new column must go in the
 * same place in both.
 */
#include "stats_csv.h"

#include <cstdio>

#include "pack_layout.h"

namespace Rimefold {

std::string StatsCsv(const std::vector<SkillRun>& runs) {
    std::string out =
        "level,chapter,hard,skill,runs,wins,win_rate,mean_win_moves,median_win_moves,fastest_win,"
        "stars_1,stars_2,stars_3,stuck,out_of_moves,unfinished\n";
    char line[256];
    for (const SkillRun& run : runs) {
        for (const LevelStats& s : run.stats) {
            // Level 20 gives chapter 1 and hard 1; level 21 gives chapter 2 and hard 0.
            std::snprintf(line, sizeof line, "%d,%d,%d,%.2f,%d,%d,%.4f,%.2f,%d,%d,%d,%d,%d,%d,%d,%d\n", s.number,
                          PackLayout::ChapterOf(s.number), PackLayout::IsHard(s.number) ? 1 : 0, run.skill,
                          s.runs, s.wins, s.WinRate(), s.MeanWinMoves(), s.MedianWinMoves(), s.fastestWin, s.stars[1], s.stars[2],
                          s.stars[3], s.stuck, s.outOfMoves, s.unfinished);
            out += line;
        }
    }
    return out;
}

}  // namespace Rimefold
