#include "lab_options.h"

#include <charconv>
#include <cmath>
#include <thread>

namespace Rimefold {

namespace {

LabOptionsResult Fail(std::string error) { return {std::nullopt, std::move(error)}; }

std::optional<int32_t> ParseCount(std::string_view text, int32_t min, int32_t max) {
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> ParseSkill(std::string_view text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value < 0.0 || value > 1.0) {
        return std::nullopt;
    }
    return value;
}

std::optional<LabCommand> CommandNamed(std::string_view name) {
    if (name == "check") return LabCommand::Check;
    if (name == "play") return LabCommand::Play;
    if (name == "report") return LabCommand::Report;
    if (name == "help" || name == "--help" || name == "-h") return LabCommand::Help;
    return std::nullopt;
}

// Which options each command takes; check only reads the pack.
bool Takes(LabCommand command, std::string_view option) {
    if (option == "--pack") return true;
    if (command == LabCommand::Check) return false;
    if (option == "--runs" || option == "--skill" || option == "--threads") return true;
    return command == LabCommand::Report &&
           (option == "--second-skill" || option == "--csv" || option == "--chart");
}

}  // namespace

LabOptionsResult ParseLabOptions(std::span<const std::string_view> args) {
    LabOptions options;
    if (args.empty()) return {options, {}};

    const auto command = CommandNamed(args[0]);
    if (!command) return Fail("Unknown command '" + std::string(args[0]) + "'.");
    options.command = *command;
    if (options.command == LabCommand::Help) return {options, {}};

    for (size_t i = 1; i < args.size(); ++i) {
        const std::string_view option = args[i];
        if (option == "--help" || option == "-h") {
            options.command = LabCommand::Help;
            return {options, {}};
        }
        if (!Takes(options.command, option)) {
            if (option.starts_with("--")) {
                return Fail("'" + std::string(args[0]) + "' does not take the option '" +
                            std::string(option) + "'.");
            }
            return Fail("Unexpected argument '" + std::string(option) + "'.");
        }
        if (i + 1 >= args.size()) return Fail("The option " + std::string(option) + " needs a value.");
        const std::string_view value = args[++i];
        const std::string shown = std::string(option) + " " + std::string(value);

        if (option == "--pack" || option == "--csv" || option == "--chart") {
            if (value.empty()) return Fail("The option " + std::string(option) + " needs a file name.");
            std::string& target = option == "--pack" ? options.pack
                                  : option == "--csv" ? options.csv
                                                      : options.chart;
            target = std::string(value);
        } else if (option == "--runs") {
            const auto runs = ParseCount(value, 1, 100000);
            if (!runs) return Fail("Bad " + shown + ": runs must be a whole number from 1 to 100000.");
            options.runs = *runs;
        } else if (option == "--threads") {
            const auto threads = ParseCount(value, 1, 256);
            if (!threads) return Fail("Bad " + shown + ": threads must be a whole number from 1 to 256.");
            options.threads = *threads;
        } else {
            const auto skill = ParseSkill(value);
            if (!skill) return Fail("Bad " + shown + ": a skill is a number from 0 to 1.");
            (option == "--skill" ? options.skill : options.secondSkill) = *skill;
        }
    }
    return {options, {}};
}

std::string LabUsage() {
    return R"(rimefold-levels: the level lab. Checks the level pack and measures its difficulty
by letting the bot play every level.

usage:
  rimefold-levels check  [--pack FILE]
  rimefold-levels play   [--pack FILE] [--runs N] [--skill K] [--threads T]
  rimefold-levels report [--pack FILE] [--runs N] [--skill K] [--second-skill K2]
                         [--threads T] [--csv FILE] [--chart FILE]
  rimefold-levels --help

commands:
  check    validate every level; prints each failure with its level number,
           exit 1 when any level fails
  play     play every level N times with the bot at skill K and print a table:
           win rate, mean moves of the wins, stars, and why the losses were lost
  report   play at skills K and K2, write the table as CSV and the difficulty
           curve (win rate per level, hard levels marked) as an SVG picture

options:
  --pack FILE          level pack to read (default: the game's own pack)
  --runs N             games per level and skill, 1 to 100000 (default 200)
  --skill K            bot skill from 0 (noisy) to 1 (strongest) (default 1)
  --second-skill K2    the second skill of report (default 0.5)
  --threads T          worker threads (default: one per core); results are the
                       same for any number, every game is seeded by level and run
  --csv FILE           where report writes the table (default levels.csv)
  --chart FILE         where report draws the curve (default levels.svg)

exit status: 0 done, 1 a level failed its check, 2 bad arguments or unreadable pack.
)";
}

}  // namespace Rimefold
