// The rules a Classic game is replayed under, taken from the configuration, so that the
// game, its replays and rimefold-bot verify all judge a code alike.
#pragma once

#include "config/game_config.h"
#include "core/replay.h"

namespace Rimefold {

Core::ReplayRules ReplayRulesOf(const GameConfig& config);

}  // namespace Rimefold
