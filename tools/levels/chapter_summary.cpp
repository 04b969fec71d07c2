/*
 * Cuts the per-level stats into consecutive runs of PerChapter entries and folds each run into one
 * ChapterSummary in a single pass, so the entries must come in level order, starting at level 1.
 */
#include "chapter_summary.h"

#include <algorithm>

#include "pack_layout.h"

namespace Rimefold {

std::vector<ChapterSummary> SummariseChapters(const std::vector<LevelStats>& stats) {
    std::vector<ChapterSummary> chapters;
    for (size_t start = 0; start < stats.size(); start += PackLayout::PerChapter) {
        const size_t end = std::min(stats.size(), start + PackLayout::PerChapter);
        ChapterSummary c;
        c.chapter = PackLayout::ChapterOf(stats[start].number);
        c.first = stats[start].number;
        c.last = stats[end - 1].number;
        // Above any win rate, so the chapter's first level replaces it and sets hardestLevel; on a
        // tie the earlier level stays.
        c.minWinRate = 2.0;
        double sum = 0;
        double plainSum = 0;
        int32_t plainCount = 0;
        for (size_t i = start; i < end; ++i) {
            const LevelStats& s = stats[i];
            const double rate = s.WinRate();
            sum += rate;
            if (!PackLayout::IsHard(s.number)) {
                plainSum += rate;
                ++plainCount;
            }
            if (rate < c.minWinRate) {
                c.minWinRate = rate;
                c.hardestLevel = s.number;
            }
            // A level without wins holds 0 here, which must not pass for a fastest win.
            if (s.wins > 0 && (c.fastestWin == 0 || s.fastestWin < c.fastestWin)) c.fastestWin = s.fastestWin;
        }
        c.meanWinRate = sum / static_cast<double>(end - start);
        c.meanPlainWinRate = plainCount > 0 ? plainSum / plainCount : c.meanWinRate;
        chapters.push_back(c);
    }
    return chapters;
}

}  // namespace Rimefold
