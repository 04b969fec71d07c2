// The ranges a configuration's values must keep for the game to work: counts and
// prices that are not negative, chances within 0 to 1, dealer weights that can
// deal something. Values outside are put back inside, one log line each.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/game_config.h"
#include "core/dealer_settings.h"

namespace Rimefold {

// Every value of config outside its range is moved inside; returns one line per
// change, naming the field ("turn.price is -5; 0 is used").
std::vector<std::string> KeepInRange(GameConfig& config);
// The same for one dealer, named where; weights that are all 0 give preset.
std::vector<std::string> KeepInRange(Core::DealerSettings& dealer, const Core::DealerSettings& preset,
                                     std::string_view where);
// The same for one level of a pack: its dealer and gem chance. Negative moves and par
// are left for LevelDef::Validate to refuse.
std::vector<std::string> KeepInRange(Core::LevelDef& level, std::string_view where);

}  // namespace Rimefold
