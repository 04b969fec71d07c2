// rimefold-bot: plays Classic games or a level headless with the move-rating bot.
#include <filesystem>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/bot/bot_options.h"
#include "app/command_line/command_line.h"
#include "app/bot/bot_runs.h"
#include "app/bot/verify_run.h"
#include "config/game_config.h"
#include "config/replay_rules.h"
#include "platform/resource_folder.h"

// Each case returns, so the exit status is decided here: 0 for help, version and Classic, whatever
// RunLevel or RunVerify hands back for the other two, and Misuse's 2 for a wrong command line.
int main(int argc, char** argv) {
    using namespace Rimefold;
    using namespace Rimefold::BotApp;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const ParsedOptions parsed = ParseBotOptions(args);
    if (!parsed.options) {
        return CommandLine::Misuse("rimefold-bot", parsed.error);
    }
    const BotOptions& options = *parsed.options;
    switch (options.command) {
        case Command::Help: std::cout << Usage(); return 0;
        case Command::Version: CommandLine::PrintVersion("rimefold-bot"); return 0;
        case Command::Classic: RunClassic(options, std::cout); return 0;
        case Command::Level: return RunLevel(options, std::cout, std::cerr);
        case Command::Verify: {
            // The game's own configuration: a code replays under the rules it was played with.
            std::error_code error;
            // With an error_code, is_directory answers false instead of throwing when the folder
            // is missing. The fallback has to be set before GameConfig::I() is read for the rules
            // below.
            if (!std::filesystem::is_directory(ResourceFolder::Get(), error))
                ResourceFolder::Set(RIMEFOLD_RESOURCES_FALLBACK);
            return RunVerify(options.code, ReplayRulesOf(GameConfig::I()), std::cout, std::cerr);
        }
    }
    // Reached only if command holds a value outside the enum.
    return 2;
}
