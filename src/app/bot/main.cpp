// rimefold-bot: plays Classic games or a level headless with the move-rating bot.
#include <iostream>
#include <string_view>
#include <vector>

#include "app/bot/bot_options.h"
#include "app/bot/bot_runs.h"

int main(int argc, char** argv) {
    using namespace Rimefold::BotApp;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const ParsedOptions parsed = ParseBotOptions(args);
    if (!parsed.options) {
        std::cerr << "rimefold-bot: " << parsed.error << "\n\n" << Usage();
        return 2;
    }
    const BotOptions& options = *parsed.options;
    switch (options.command) {
        case Command::Help: std::cout << Usage(); return 0;
        case Command::Version: std::cout << "rimefold-bot " << RIMEFOLD_VERSION << '\n'; return 0;
        case Command::Classic: RunClassic(options, std::cout); return 0;
        case Command::Level: return RunLevel(options, std::cout, std::cerr);
    }
    return 2;
}
