// LevelPack: the ordered list of levels; level number n is entry n - 1.
#pragma once

#include <cstdint>
#include <vector>

#include "core/level_def.h"

namespace Rimefold {

struct LevelPack {
    std::vector<Core::LevelDef> levels;
    // Numbers of the levels that failed LevelDef::Validate when the game loaded the
    // pack: they keep their place, so later numbers stay, but are never played.
    std::vector<int32_t> refused;
};

}  // namespace Rimefold
