// ChapterSummary: the win rates of one chapter of the levels map, to see the pack's
// difficulty rise chapter by chapter.
#pragma once

#include <cstdint>
#include <vector>

#include "level_stats.h"

namespace Rimefold {

struct ChapterSummary {
    int32_t chapter = 0;        // from 1
    int32_t first = 0;          // first and last level number of the chapter
    int32_t last = 0;
    double meanWinRate = 0;     // over the chapter's levels
    double meanPlainWinRate = 0;  // over its levels that are not hard ones
    double minWinRate = 0;
    int32_t hardestLevel = 0;   // the level with minWinRate
    int32_t fastestWin = 0;     // fewest moves of any win in the chapter; 0 without wins
};

// One summary per chapter that holds levels; stats entry i is level i + 1.
std::vector<ChapterSummary> SummariseChapters(const std::vector<LevelStats>& stats);

}  // namespace Rimefold
