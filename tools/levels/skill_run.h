// SkillRun: the whole pack played at one bot skill.
#pragma once

#include <vector>

#include "level_stats.h"

namespace Rimefold {

struct SkillRun {
    double skill = 1.0;
    std::vector<LevelStats> stats;  // entry i is level i + 1
};

}  // namespace Rimefold
