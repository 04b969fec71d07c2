// Pack check: every level of a pack through LevelDef::Validate, failures kept with their
// level numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/level_def.h"

namespace Rimefold {

struct LevelFailure {
    int32_t number = 0;  // level number, from 1
    std::string message;
};

// The failures of the pack in level order; empty when every level is sound.
std::vector<LevelFailure> CheckPack(const std::vector<Core::LevelDef>& levels);

}  // namespace Rimefold
