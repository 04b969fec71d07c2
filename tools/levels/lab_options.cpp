/*
 * Turns the command line of rimefold-levels into a LabOptions, or into one sentence saying what is
 * wrong. ParseLabOptions builds a LabCommandLine around a fresh LabOptions, and the option
 * callbacks write their checked values straight into that object by reference, so it has to
 * outlive the command line. Once parsing is done, the subcommand that was seen decides the command
 * field. LabUsage builds the same tree without parsing anything, which keeps the help text and the
 * accepted options in one definition.
 */
#include "lab_options.h"

#include <charconv>
#include <cmath>
#include <thread>
#include <utility>

#include "app/command_line/command_line.h"

namespace Rimefold {

namespace {

LabOptionsResult Fail(std::string error) { return {std::nullopt, std::move(error)}; }

// from_chars skips no blanks and takes no plus sign, and end must reach the end of the text, so
// "20x", " 20" and "" give nothing. A number too large for int32_t sets ec, and the range is
// inclusive: with 1 to 256, "256" passes and "257" does not.
std::optional<int32_t> ParseCount(std::string_view text, int32_t min, int32_t max) {
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

// Exponents are accepted, so "5e-1" is 0.5. The isfinite test matters because from_chars also
// reads "nan", which compares false against both bounds and would otherwise pass as a skill.
std::optional<double> ParseSkill(std::string_view text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value < 0.0 || value > 1.0) {
        return std::nullopt;
    }
    return value;
}

// Being noreturn, this lets a callback dereference its optional right after the check. A refused
// value reads like "Bad --threads 300: threads must be a whole number from 1 to 256."
[[noreturn]] void Bad(const char* option, const std::string& value, const char* why) {
    CommandLine::Refuse(std::string("Bad ") + option + " " + value + ": " + why);
}

// The callback keeps the name pointer and a reference to target, so both must live until parsing
// is over; callers pass string literals and LabOptions fields. Refusing an empty value keeps an
// empty pack field meaning that no --pack was given.
void AddFile(CLI::App& command, const char* name, std::string& target, const char* help) {
    CommandLine::AddValue(command, name, "FILE", help, [name, &target](const std::string& v) {
        if (v.empty()) CommandLine::Refuse(std::string("The option ") + name + " needs a file name.");
        target = v;
    });
}

// Called for play and for report, which therefore share the same fields and limits.
void AddPlayOptions(CLI::App& command, LabOptions& options) {
    CommandLine::AddValue(command, "--runs", "N", "games per level and skill, 1 to 100000 (default 200)",
                          [&options](const std::string& v) {
                              const auto runs = ParseCount(v, 1, 100000);
                              if (!runs) Bad("--runs", v, "runs must be a whole number from 1 to 100000.");
                              options.runs = *runs;
                          });
    CommandLine::AddValue(command, "--skill", "K", "bot skill from 0 (noisy) to 1 (strongest) (default 1)",
                          [&options](const std::string& v) {
                              const auto skill = ParseSkill(v);
                              if (!skill) Bad("--skill", v, "a skill is a number from 0 to 1.");
                              options.skill = *skill;
                          });
    CommandLine::AddValue(command, "--threads", "T",
                          "worker threads (default: one per core); results are the\n"
                          "same for any number, every game is seeded by level and run",
                          [&options](const std::string& v) {
                              // Zero is refused here, so threads stays 0 only when the option is
                              // absent, and that 0 is what selects one thread per core later.
                              const auto threads = ParseCount(v, 1, 256);
                              if (!threads) Bad("--threads", v, "threads must be a whole number from 1 to 256.");
                              options.threads = *threads;
                          });
}

// The subcommand pointers belong to app and are valid only as long as this object is.
struct LabCommandLine {
    CLI::App app{"rimefold-levels: the level lab. Checks the level pack and measures its difficulty\n"
                 "by letting the bot play every level.",
                 "rimefold-levels"};
    CLI::App* check = nullptr;
    CLI::App* play = nullptr;
    CLI::App* report = nullptr;
    CLI::App* help = nullptr;

    explicit LabCommandLine(LabOptions& options) {
        CommandLine::Prepare(app);
        app.footer("exit status: 0 done, 1 a level failed its check, 2 bad arguments or unreadable pack.");
        check = app.add_subcommand("check",
                                   "validate every level; prints each failure with its level number,\n"
                                   "exit 1 when any level fails");
        play = app.add_subcommand("play",
                                  "play every level N times with the bot at skill K and print a table:\n"
                                  "win rate, mean moves of the wins, stars, and why the losses were lost");
        report = app.add_subcommand("report",
                                    "play at skills K and K2, write the table as CSV and the difficulty\n"
                                    "curve (win rate per level, hard levels marked) as an SVG picture");
        help = app.add_subcommand("help", "show this text");
        // The help command is left out because it reads no pack.
        for (CLI::App* command : {check, play, report}) {
            AddFile(*command, "--pack", options.pack, "level pack to read (default: the game's own pack)");
        }
        AddPlayOptions(*play, options);
        AddPlayOptions(*report, options);
        CommandLine::AddValue(*report, "--second-skill", "K2", "the second skill of report (default 0.5)",
                              [&options](const std::string& v) {
                                  const auto skill = ParseSkill(v);
                                  if (!skill) Bad("--second-skill", v, "a skill is a number from 0 to 1.");
                                  options.secondSkill = *skill;
                              });
        AddFile(*report, "--csv", options.csv, "where report writes the table (default levels.csv)");
        AddFile(*report, "--chart", options.chart, "where report draws the curve (default levels.svg)");
    }
};

}  // namespace

LabOptionsResult ParseLabOptions(std::span<const std::string_view> args) {
    LabOptions options;
    LabCommandLine line(options);
    std::string error;
    switch (CommandLine::Parse(line.app, args, error)) {
        case CommandLine::Parsed::Wrong: return Fail(std::move(error));
        // The command field still has its default, Help, so the options can go back unchanged.
        case CommandLine::Parsed::Help: return {options, {}};
        case CommandLine::Parsed::Version: options.command = LabCommand::Version; return {options, {}};
        case CommandLine::Parsed::Run: break;
    }
    if (line.help->parsed()) return {options, {}};
    if (line.check->parsed()) {
        options.command = LabCommand::Check;
    } else if (line.play->parsed()) {
        options.command = LabCommand::Play;
    } else if (line.report->parsed()) {
        options.command = LabCommand::Report;
    } else {
        // Reached when the arguments parse but name no command, as with an empty command line.
        return Fail("a command is missing: check, play or report");
    }
    return {options, {}};
}

std::string LabUsage() {
    LabOptions options;
    LabCommandLine line(options);
    return line.app.help("", CLI::AppFormatMode::All);
}

}  // namespace Rimefold
