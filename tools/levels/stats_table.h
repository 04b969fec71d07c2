// The lab's tables as text: one line per level, then one per chapter.
#pragma once

#include <string>
#include <vector>

#include "level_stats.h"

namespace Rimefold {

// The per-level table of play at one skill (stats entry i is level i + 1), with the
// chapter summary beneath it.
std::string FormatStatsTable(const std::vector<LevelStats>& stats, double skill);

}  // namespace Rimefold
