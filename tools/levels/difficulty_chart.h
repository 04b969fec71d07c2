// The difficulty curve as an SVG picture: win rate per level for each skill played,
// chapters as bands with their mean, hard levels marked, and the pack's floors drawn in.
#pragma once

#include <string>
#include <vector>

#include "skill_run.h"

namespace Rimefold {

// runs[0] is drawn strongest; every run covers the same levels.
std::string DifficultyChartSvg(const std::vector<SkillRun>& runs);

}  // namespace Rimefold
