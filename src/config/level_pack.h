// LevelPack: the ordered list of levels; level number n is entry n - 1.
#pragma once

#include <vector>

#include "core/level_def.h"

namespace Rimefold {

struct LevelPack {
    std::vector<Core::LevelDef> levels;
};

}  // namespace Rimefold
