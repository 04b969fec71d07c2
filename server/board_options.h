// The command line of rimefold-board, read into one record. Reading never exits or
// prints: a wrong argument comes back as a message for the caller to show with the usage.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "server/board_api.h"

namespace Rimefold::Board {

struct BoardOptions {
    bool help = false;
    bool version = false;
    std::string host = "127.0.0.1";
    int32_t port = 8787;
    std::string sqlite = "board.sqlite";
    std::optional<std::string> postgres;  // a libpq connection string; replaces sqlite
    int32_t threads = 16;
    std::vector<std::string> corsOrigins;
    std::string nicknameWords;
    std::string resources;
    ApiLimits limits;
    bool behindProxy = false;
};

struct ParsedBoardOptions {
    std::optional<BoardOptions> options;
    std::string error;
};

// defaults: the word list and resource folder of this build.
ParsedBoardOptions ParseBoardOptions(std::span<const std::string_view> args, const BoardOptions& defaults);

std::string BoardUsage(const BoardOptions& defaults);

}  // namespace Rimefold::Board
