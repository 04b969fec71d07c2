/*
 * Turns the bot's command-line arguments into BotOptions or an error text. AddRunOptions and
 * AddLevelOptions register callbacks that check each value and write it straight into the caller's
 * BotOptions while CommandLine::Parse runs. ParseBotOptions then sets the command from the
 * subcommand that was parsed and checks what concerns several options together. Usage builds the
 * same command line just to print its help, so the help and the parser cannot drift apart.
 */
#include "app/bot/bot_options.h"

#include <charconv>
#include <system_error>
#include <utility>

#include "app/command_line/command_line.h"

namespace Rimefold::BotApp {
namespace {

// The whole text must be the number: "12x" stops before last and is refused, as are "", " 5", "+5"
// and a value that does not fit the type. An unsigned type also refuses "-1".
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (error != std::errc() || end != last || text.empty()) return std::nullopt;
    return value;
}

// Reads "2,0,1" as 2, 0 and 1, cutting off one count and its comma each round. "2,,1" and "2,0,"
// fail on the empty part, and "2,0" fails the count of three at the end.
std::optional<std::vector<int32_t>> ParseGems(std::string_view text) {
    std::vector<int32_t> gems;
    while (true) {
        const size_t comma = text.find(',');
        // Without a comma left, comma is npos and substr takes all the remaining text, which is
        // the last count.
        const std::optional<int32_t> count = ParseNumber<int32_t>(text.substr(0, comma));
        if (!count || *count < 0) return std::nullopt;
        gems.push_back(*count);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (gems.size() != 3) return std::nullopt;
    return gems;
}

// The match is exact, so "Normal" is refused.
std::optional<Core::DealerSettings> ParseDealer(std::string_view text) {
    if (text == "gentle") return Core::DealerSettings::Gentle();
    if (text == "normal") return Core::DealerSettings::Normal();
    if (text == "tough") return Core::DealerSettings::Tough();
    return std::nullopt;
}

// Must not return: the callers dereference their empty optional right after calling it.
[[noreturn]] void Bad(std::string_view option, std::string_view value, std::string_view wanted) {
    CommandLine::Refuse(std::string(option) + " needs " + std::string(wanted) + ", not '" + std::string(value) + "'");
}

using CommandLine::AddValue;

// The callbacks keep a reference to options, so it must stay alive and in place until parsing is
// over. Both classic and level register these, writing to the same fields.
void AddRunOptions(CLI::App& command, BotOptions& options) {
    AddValue(command, "--games", "N", "games to play (default 1)", [&options](const std::string& v) {
        const auto games = ParseNumber<int32_t>(v);
        if (!games || *games < 1) Bad("--games", v, "a whole number of at least 1");
        options.games = *games;
    });
    AddValue(command, "--seed", "S", "seed of the first game (default 1)", [&options](const std::string& v) {
        const auto seed = ParseNumber<uint64_t>(v);
        if (!seed) Bad("--seed", v, "a whole number from 0 to 18446744073709551615");
        options.seed = *seed;
    });
    AddValue(command, "--skill", "K", "0 to 1; below 1 the bot's ratings get noise (default 1)",
             [&options](const std::string& v) {
                 const auto skill = ParseNumber<double>(v);
                 // Written as a negated range so that "nan", which from_chars accepts, is refused
                 // too: every comparison with it is false, while a test for below 0 or above 1
                 // would let it through.
                 if (!skill || !(*skill >= 0.0 && *skill <= 1.0)) Bad("--skill", v, "a number from 0 to 1");
                 options.skill = *skill;
             });
    AddValue(command, "--max-moves", "M", "stop a game after M moves (default: no limit)",
             [&options](const std::string& v) {
                 const auto moves = ParseNumber<int32_t>(v);
                 if (!moves || *moves < 0) Bad("--max-moves", v, "a whole number of at least 0");
                 options.maxMoves = *moves;
             });
}

// Each level option replaces the value from --level-file.
void AddLevelOptions(CLI::App& command, BotOptions& options) {
    // Refers to the part inside options, so the callbacks below can capture it by reference after
    // this function returns.
    LevelOverrides& level = options.level;
    AddValue(command, "--level-file", "FILE", "a level as JSON",
             [&options](const std::string& v) { options.levelFile = v; });
    AddValue(command, "--layout", "TEXT", "64 cells: . empty, 0-6 tone, a b c gem, i ice, I thick ice",
             [&level](const std::string& v) { level.layout = v; });
    AddValue(command, "--target-score", "N", "score goal (0: none)", [&level](const std::string& v) {
        const auto score = ParseNumber<int32_t>(v);
        if (!score) Bad("--target-score", v, "a whole number");
        level.targetScore = *score;
    });
    AddValue(command, "--gems", "A,B,C", "gems of kinds 1, 2 and 3 to collect", [&level](const std::string& v) {
        auto gems = ParseGems(v);
        if (!gems) Bad("--gems", v, "three gem counts of at least 0, such as 2,0,1");
        level.gems = std::move(*gems);
    });
    // A flag takes no value and can only switch the goal on; leaving it out leaves breakIce
    // untouched.
    command.add_flag_callback("--break-ice", [&level] { level.breakIce = true; }, "goal: break every frozen block");
    AddValue(command, "--moves", "N", "move limit (0: none)", [&level](const std::string& v) {
        const auto moves = ParseNumber<int32_t>(v);
        if (!moves) Bad("--moves", v, "a whole number (0 for no limit)");
        level.moves = *moves;
    });
    AddValue(command, "--dealer", "NAME", "gentle, normal or tough (default normal)", [&level](const std::string& v) {
        const auto dealer = ParseDealer(v);
        if (!dealer) Bad("--dealer", v, "gentle, normal or tough");
        level.dealer = *dealer;
    });
    AddValue(command, "--gem-chance", "P", "chance of a gem on each dealt piece, 0 to 1", [&level](const std::string& v) {
        const auto chance = ParseNumber<float>(v);
        // Negated for the same reason as --skill: "nan" must not pass.
        if (!chance || !(*chance >= 0.0f && *chance <= 1.0f)) Bad("--gem-chance", v, "a number from 0 to 1");
        level.gemChance = *chance;
    });
    AddValue(command, "--par", "N", "moves within which the level earns three stars", [&level](const std::string& v) {
        const auto par = ParseNumber<int32_t>(v);
        if (!par) Bad("--par", v, "a whole number");
        level.par = *par;
    });
}

// Keeps the parser together with what it writes to and points at. The app owns the three
// subcommands, and the verify option writes into codeParts, so the object must live until the
// results have been read.
struct BotCommandLine {
    CLI::App app{"Plays games headless with the move-rating bot and reports results and speed.\n"
                 "Game N of a run is played with seed S + N - 1.",
                 "rimefold-bot"};
    CLI::App* classic = nullptr;
    CLI::App* level = nullptr;
    CLI::App* verify = nullptr;
    // A list, so that a code split at spaces by the shell still arrives whole; ParseBotOptions
    // joins the parts.
    std::vector<std::string> codeParts;

    explicit BotCommandLine(BotOptions& options) {
        CommandLine::Prepare(app);
        app.footer(
            "Exit status: 0 when the games were played or the code replays to its score; 1 when the\n"
            "replay refuses a move or reaches another score; 2 for a wrong argument, an invalid level\n"
            "or a damaged code.");
        classic = app.add_subcommand("classic", "play Classic games");
        AddRunOptions(*classic, options);
        level = app.add_subcommand("level", "play one level, from --layout TEXT or --level-file FILE");
        AddRunOptions(*level, options);
        AddLevelOptions(*level, options);
        verify = app.add_subcommand("verify",
                                    "replay a game code headless and print the score it reaches,\n"
                                    "or the first move the game refuses");
        verify->add_option("CODE", codeParts, "the code, as the game shared it");
    }
};

}  // namespace

ParsedOptions ParseBotOptions(std::span<const std::string_view> args) {
    BotOptions options;
    // Built after options, which its callbacks refer to; the returns below hand out a copy of
    // options.
    BotCommandLine line(options);
    std::string error;
    switch (CommandLine::Parse(line.app, args, error)) {
        case CommandLine::Parsed::Wrong: return {std::nullopt, std::move(error)};
        // Help and version return here, before the checks for a command and its needs, so they
        // work without either.
        case CommandLine::Parsed::Help: options.command = Command::Help; return {options, {}};
        case CommandLine::Parsed::Version: options.command = Command::Version; return {options, {}};
        case CommandLine::Parsed::Run: break;
    }
    if (line.classic->parsed()) {
        options.command = Command::Classic;
    } else if (line.level->parsed()) {
        options.command = Command::Level;
    } else if (line.verify->parsed()) {
        options.command = Command::Verify;
        // Joined with nothing between them: the arguments "abc" and "def" give "abcdef".
        for (const std::string& part : line.codeParts) options.code += part;
        // CODE is not marked as required, so verify without a code gets through the parser and is
        // caught here.
        if (options.code.empty()) return {std::nullopt, "the verify command needs a game code"};
    } else {
        return {std::nullopt, "a command is missing"};
    }
    // Either source of a level is enough, and giving both is allowed. This has to wait until
    // parsing is over, since the two options may come in any order.
    if (options.command == Command::Level && !options.levelFile && !options.level.layout)
        return {std::nullopt, "the level command needs --layout TEXT or --level-file FILE"};
    return {options, {}};
}

std::string Usage() {
    // A throwaway target: the callbacks need something to refer to, though nothing is parsed here.
    BotOptions options;
    BotCommandLine line(options);
    // The All mode writes out the options of each subcommand as well, not just the subcommand
    // names.
    return line.app.help("", CLI::AppFormatMode::All);
}

}  // namespace Rimefold::BotApp
