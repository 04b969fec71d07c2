// The command line of rimefold-bot, read into one record. Reading never exits or prints:
// a wrong argument comes back as a message for the caller to show with the usage.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/dealer_settings.h"

namespace Rimefold::BotApp {

enum class Command { Classic, Level, Verify, Help, Version };

// Level fields given on the command line; each one set replaces the level file's value.
struct LevelOverrides {
    std::optional<std::string> layout;
    std::optional<int32_t> targetScore;
    std::optional<std::vector<int32_t>> gems;
    std::optional<bool> breakIce;
    std::optional<int32_t> moves;
    std::optional<Core::DealerSettings> dealer;
    std::optional<float> gemChance;
    std::optional<int32_t> par;
};

struct BotOptions {
    Command command = Command::Help;
    int32_t games = 1;
    uint64_t seed = 1;
    double skill = 1.0;
    int32_t maxMoves = 2147483647;  // no budget unless asked
    std::optional<std::string> levelFile;
    LevelOverrides level;
    std::string code;  // verify: the game code, its pieces joined when a chat split it
};

struct ParsedOptions {
    std::optional<BotOptions> options;
    std::string error;  // what is wrong when options is empty
};

// args are the arguments after the program name.
ParsedOptions ParseBotOptions(std::span<const std::string_view> args);

std::string Usage();

}  // namespace Rimefold::BotApp
