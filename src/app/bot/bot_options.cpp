#include "app/bot/bot_options.h"

#include <charconv>
#include <system_error>

namespace Rimefold::BotApp {
namespace {

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (error != std::errc() || end != last || text.empty()) return std::nullopt;
    return value;
}

std::optional<std::vector<int32_t>> ParseGems(std::string_view text) {
    std::vector<int32_t> gems;
    while (true) {
        const size_t comma = text.find(',');
        const std::optional<int32_t> count = ParseNumber<int32_t>(text.substr(0, comma));
        if (!count || *count < 0) return std::nullopt;
        gems.push_back(*count);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (gems.size() != 3) return std::nullopt;
    return gems;
}

std::optional<Core::DealerSettings> ParseDealer(std::string_view text) {
    if (text == "gentle") return Core::DealerSettings::Gentle();
    if (text == "normal") return Core::DealerSettings::Normal();
    if (text == "tough") return Core::DealerSettings::Tough();
    return std::nullopt;
}

std::string Bad(std::string_view option, std::string_view value, std::string_view wanted) {
    return std::string(option) + " needs " + std::string(wanted) + ", not '" + std::string(value) + "'";
}

// Reads one known option with its value into options; an empty text means the value was good.
std::string ReadOption(std::string_view option, std::string_view value, BotOptions& options) {
    if (option == "--games") {
        const auto games = ParseNumber<int32_t>(value);
        if (!games || *games < 1) return Bad(option, value, "a whole number of at least 1");
        options.games = *games;
    } else if (option == "--seed") {
        const auto seed = ParseNumber<uint64_t>(value);
        if (!seed) return Bad(option, value, "a whole number from 0 to 18446744073709551615");
        options.seed = *seed;
    } else if (option == "--skill") {
        const auto skill = ParseNumber<double>(value);
        if (!skill || !(*skill >= 0.0 && *skill <= 1.0)) return Bad(option, value, "a number from 0 to 1");
        options.skill = *skill;
    } else if (option == "--max-moves") {
        const auto moves = ParseNumber<int32_t>(value);
        if (!moves || *moves < 0) return Bad(option, value, "a whole number of at least 0");
        options.maxMoves = *moves;
    } else if (option == "--level-file") {
        options.levelFile = std::string(value);
    } else if (option == "--layout") {
        options.level.layout = std::string(value);
    } else if (option == "--target-score") {
        const auto score = ParseNumber<int32_t>(value);
        if (!score) return Bad(option, value, "a whole number");
        options.level.targetScore = *score;
    } else if (option == "--gems") {
        auto gems = ParseGems(value);
        if (!gems) return Bad(option, value, "three gem counts of at least 0, such as 2,0,1");
        options.level.gems = std::move(*gems);
    } else if (option == "--moves") {
        const auto moves = ParseNumber<int32_t>(value);
        if (!moves) return Bad(option, value, "a whole number (0 for no limit)");
        options.level.moves = *moves;
    } else if (option == "--dealer") {
        const auto dealer = ParseDealer(value);
        if (!dealer) return Bad(option, value, "gentle, normal or tough");
        options.level.dealer = *dealer;
    } else if (option == "--gem-chance") {
        const auto chance = ParseNumber<float>(value);
        if (!chance || !(*chance >= 0.0f && *chance <= 1.0f)) return Bad(option, value, "a number from 0 to 1");
        options.level.gemChance = *chance;
    } else if (option == "--par") {
        const auto par = ParseNumber<int32_t>(value);
        if (!par) return Bad(option, value, "a whole number");
        options.level.par = *par;
    }
    return {};
}

constexpr std::string_view RunOptions[] = {"--games", "--seed", "--skill", "--max-moves"};
constexpr std::string_view LevelOptions[] = {"--level-file", "--layout",     "--target-score", "--gems", "--break-ice",
                                             "--moves",      "--dealer",     "--gem-chance",   "--par"};

bool IsOneOf(std::string_view option, std::span<const std::string_view> options) {
    for (std::string_view known : options) {
        if (option == known) return true;
    }
    return false;
}

}  // namespace

ParsedOptions ParseBotOptions(std::span<const std::string_view> args) {
    if (args.empty()) return {std::nullopt, "a command is missing"};

    BotOptions options;
    const std::string_view command = args[0];
    if (command == "--help" || command == "-h") {
        options.command = Command::Help;
        return {options, {}};
    }
    if (command == "--version") {
        options.command = Command::Version;
        return {options, {}};
    }
    if (command == "classic") {
        options.command = Command::Classic;
    } else if (command == "level") {
        options.command = Command::Level;
    } else {
        return {std::nullopt, "unknown command '" + std::string(command) + "'"};
    }

    for (size_t i = 1; i < args.size(); ++i) {
        const std::string_view option = args[i];
        if (option == "--help" || option == "-h") {
            options.command = Command::Help;
            return {options, {}};
        }
        const bool levelOnly = IsOneOf(option, LevelOptions);
        if (!levelOnly && !IsOneOf(option, RunOptions)) return {std::nullopt, "unknown option " + std::string(option)};
        if (options.command == Command::Classic && levelOnly)
            return {std::nullopt, std::string(option) + " belongs to the level command"};
        if (option == "--break-ice") {
            options.level.breakIce = true;
            continue;
        }
        if (i + 1 >= args.size()) return {std::nullopt, std::string(option) + " needs a value"};
        std::string error = ReadOption(option, args[++i], options);
        if (!error.empty()) return {std::nullopt, std::move(error)};
    }

    if (options.command == Command::Level && !options.levelFile && !options.level.layout)
        return {std::nullopt, "the level command needs --layout TEXT or --level-file FILE"};
    return {options, {}};
}

std::string Usage() {
    return "usage:\n"
           "  rimefold-bot classic [--games N] [--seed S] [--skill K] [--max-moves M]\n"
           "  rimefold-bot level (--layout TEXT | --level-file FILE) [level options]\n"
           "                     [--games N] [--seed S] [--skill K] [--max-moves M]\n"
           "  rimefold-bot --help | --version\n"
           "\n"
           "Plays games headless with the move-rating bot and reports results and speed.\n"
           "Game N of a run is played with seed S + N - 1.\n"
           "\n"
           "  --games N         games to play (default 1)\n"
           "  --seed S          seed of the first game (default 1)\n"
           "  --skill K         0 to 1; below 1 the bot's ratings get noise (default 1)\n"
           "  --max-moves M     stop a game after M moves (default: no limit)\n"
           "\n"
           "level options (each replaces the value from --level-file):\n"
           "  --level-file FILE a level as JSON\n"
           "  --layout TEXT     64 cells: . empty, 0-6 tone, a b c gem, i ice, I thick ice\n"
           "  --target-score N  score goal (0: none)\n"
           "  --gems A,B,C      gems of kinds 1, 2 and 3 to collect\n"
           "  --break-ice       goal: break every frozen block\n"
           "  --moves N         move limit (0: none)\n"
           "  --dealer NAME     gentle, normal or tough (default normal)\n"
           "  --gem-chance P    chance of a gem on each dealt piece, 0 to 1\n"
           "  --par N           moves within which the level earns three stars\n"
           "\n"
           "Exit status: 0 when the games were played, 2 for a wrong argument or an invalid level.\n";
}

}  // namespace Rimefold::BotApp
