// Level trials: the bot plays levels many times, and the games are summed up per level.
//
// Every game is seeded from its level number and run index alone, so a table repeats from
// one run of the lab to the next whatever the number of threads; two skills see the same
// deals and differ only by the bot's noise.
#pragma once

#include <cstdint>
#include <vector>

#include "core/level_def.h"
#include "level_stats.h"

namespace Rimefold {

struct TrialSettings {
    int32_t runs = 200;     // games per level
    double skill = 1.0;     // bot skill, 0 to 1
    int32_t threads = 1;    // worker threads across levels (at least 1)
    int32_t moveBudget = 2000;  // a game still playing after this many moves is unfinished
};

// The bot's games of one level, numbered from 1.
LevelStats PlayLevel(const Core::LevelDef& level, int32_t number, const TrialSettings& settings);

// PlayLevel for every level of the pack; entry i is level i + 1.
std::vector<LevelStats> PlayPack(const std::vector<Core::LevelDef>& levels, const TrialSettings& settings);

}  // namespace Rimefold
