/*
 * Builds the report as one string: a heading, a row per level, then a row per chapter from
 * SummariseChapters over the same stats. Shares stay fractions until Percent scales them for
 * printing, so 0.625 shows as 62.5. The header lines are plain text whose spacing is matched by
 * hand to the widths in the row formats.
 */
#include "stats_table.h"

#include <cstdio>

#include "chapter_summary.h"
#include "pack_layout.h"

namespace Rimefold {

namespace {

double Percent(double share) { return share * 100.0; }

}  // namespace

std::string FormatStatsTable(const std::vector<LevelStats>& stats, double skill) {
    std::string out;
    char line[256];
    // The game count comes from the first level and stands for the whole table, which holds when
    // one PlayPack call made the stats. An empty list prints 0 rather than reading a missing
    // entry.
    std::snprintf(line, sizeof line, "bot skill %.2f, %d games per level\n", skill,
                  stats.empty() ? 0 : stats.front().runs);
    out += line;
    out += "level chap hard   win%  moves  median  fastest   1*%   2*%   3*%  stuck%  moves%  unfinished\n";
    for (const LevelStats& s : stats) {
        std::snprintf(line, sizeof line, "%5d %4d %4s %6.1f %6.1f %7d %8d %5.0f %5.0f %5.0f %7.0f %7.0f %11d\n",
                      s.number, PackLayout::ChapterOf(s.number), PackLayout::IsHard(s.number) ? "*" : "",
                      Percent(s.WinRate()), s.MeanWinMoves(), s.MedianWinMoves(), s.fastestWin, Percent(s.StarShare(1)),
                      Percent(s.StarShare(2)), Percent(s.StarShare(3)), Percent(s.StuckShare()),
                      Percent(s.OutOfMovesShare()), s.unfinished);
        out += line;
    }
    out += "(stuck% and moves%: shares of the losses lost stuck and out of moves)\n\n";
    out += "chapter  levels    mean win%  without hard  lowest win%  fastest win\n";
    for (const ChapterSummary& c : SummariseChapters(stats)) {
        std::snprintf(line, sizeof line, "%7d  %3d-%-3d  %9.1f  %12.1f  %6.1f (%3d)  %11d\n", c.chapter, c.first,
                      c.last, Percent(c.meanWinRate), Percent(c.meanPlainWinRate), Percent(c.minWinRate),
                      c.hardestLevel, c.fastestWin);
        out += line;
    }
    return out;
}

}  // namespace Rimefold
