// rimefold-bot verify: replays a shared game code headless, so that anyone can check the
// score a player claims.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "core/game_action.h"
#include "core/game_code.h"
#include "core/replay.h"

namespace Rimefold::BotApp {

// One action as a person reads it: "place the piece of slot 2 at row 4, column 1".
std::string ActionText(const Core::GameAction& action);

// Replays code under rules. Prints the pieces placed, the boosters and second chances used
// and the score reached, and returns 0; prints why the claim fails (other rules, the first
// move the game refuses, a score the replay does not reach) and returns 1; returns 2 with
// the reason on err when the code cannot be read.
int RunVerify(std::string_view code, const Core::ReplayRules& rules, std::ostream& out, std::ostream& err);

}  // namespace Rimefold::BotApp
