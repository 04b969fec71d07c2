// The lab's table as CSV: one row per level and skill, counts beside rates so that a
// spreadsheet can sum chapters without rounding errors.
#pragma once

#include <string>
#include <vector>

#include "skill_run.h"

namespace Rimefold {

std::string StatsCsv(const std::vector<SkillRun>& runs);

}  // namespace Rimefold
