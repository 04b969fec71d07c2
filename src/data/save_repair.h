// The repair every loaded record goes through, so the rest of the game may rely
// on its invariants: the first configured skin and backdrop are owned, the
// selected ones are owned, coins and boosters are not negative, and every star
// count is 1 to 3. Nothing else is touched.
#pragma once

#include "config/game_config.h"
#include "data/player_data.h"

namespace Rimefold {

void Sanitize(PlayerData& data, const GameConfig& config);

}  // namespace Rimefold
