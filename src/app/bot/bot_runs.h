// The two runs of rimefold-bot: a series of Classic games and a series of plays of one level.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "app/bot/bot_options.h"
#include "core/level_def.h"

namespace Rimefold::BotApp {

// Plays options.games Classic games with the default rules and prints one line per game
// and a summary to out.
void RunClassic(const BotOptions& options, std::ostream& out);

// The level to play: the level file (if any) with the command line's fields laid over it.
// Nothing, with error set, when the file cannot be read or is not a level.
std::optional<Core::LevelDef> LevelFor(const BotOptions& options, std::string& error);

// Plays the level options.games times. Returns the exit status: 2, with the reason on err,
// when the level cannot be read or is invalid; else 0, whether the bot won or lost.
int RunLevel(const BotOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Rimefold::BotApp
