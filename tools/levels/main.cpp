// rimefold-levels: checks the level pack and measures how hard each level is for the bot.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/command_line/command_line.h"
#include "difficulty_chart.h"
#include "lab_options.h"
#include "level_trials.h"
#include "pack_check.h"
#include "pack_file.h"
#include "stats_csv.h"
#include "stats_table.h"

namespace {

using namespace Rimefold;

// These values match the exit statuses promised in the footer of the help text.
constexpr int ExitFailedCheck = 1;
constexpr int ExitBadInput = 2;

// Returns the exit status so that callers can report and leave in one statement. Report also uses
// it for output files that cannot be written, so those end with status 2 as well.
int BadInput(const std::string& message) {
    std::fprintf(stderr, "rimefold-levels: %s\n", message.c_str());
    return ExitBadInput;
}

// Prints every failure; true when the pack is sound.
bool ReportFailures(const std::vector<Core::LevelDef>& levels, std::FILE* out) {
    // The caller picks the stream: for check the failures are the result and go to stdout, while
    // play and report send them to stderr, apart from their tables.
    const std::vector<LevelFailure> failures = CheckPack(levels);
    for (const LevelFailure& f : failures) std::fprintf(out, "level %d: %s\n", f.number, f.message.c_str());
    return failures.empty();
}

// Closing before the state is read flushes the buffer, so a late write error, such as a full disk,
// also gives false. A failed open sets the state at once and the later steps leave it set.
bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

// The move budget keeps its default. hardware_concurrency may return 0 when the count is unknown,
// and max raises that to the one thread the trials need.
TrialSettings TrialsFor(const LabOptions& options, double skill) {
    TrialSettings settings;
    settings.runs = options.runs;
    settings.skill = skill;
    settings.threads = options.threads > 0 ? options.threads
                                           : static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    return settings;
}

int Check(const std::vector<Core::LevelDef>& levels) {
    if (!ReportFailures(levels, stdout)) return ExitFailedCheck;
    std::printf("%zu levels checked, every one is sound.\n", levels.size());
    return 0;
}

int Play(const std::vector<Core::LevelDef>& levels, const LabOptions& options) {
    // No game is played unless the whole pack passes, so one bad level stops the run with status
    // 1.
    if (!ReportFailures(levels, stderr)) return ExitFailedCheck;
    std::fputs(FormatStatsTable(PlayPack(levels, TrialsFor(options, options.skill)), options.skill).c_str(),
               stdout);
    return 0;
}

int Report(const std::vector<Core::LevelDef>& levels, const LabOptions& options) {
    if (!ReportFailures(levels, stderr)) return ExitFailedCheck;
    std::vector<SkillRun> runs;
    // The order matters: runs[0] must be options.skill, since the chart draws the first run
    // strongest.
    for (const double skill : {options.skill, options.secondSkill}) {
        runs.push_back({skill, PlayPack(levels, TrialsFor(options, skill))});
        std::fputs(FormatStatsTable(runs.back().stats, skill).c_str(), stdout);
        std::fputs("\n", stdout);
    }
    // The table is written first, so a failed chart leaves the finished CSV behind, while a failed
    // CSV means no chart is attempted.
    if (!WriteText(options.csv, StatsCsv(runs))) return BadInput("Cannot write the table to '" + options.csv + "'.");
    if (!WriteText(options.chart, DifficultyChartSvg(runs))) {
        return BadInput("Cannot write the chart to '" + options.chart + "'.");
    }
    std::printf("table written to %s, difficulty curve to %s\n", options.csv.c_str(), options.chart.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const LabOptionsResult parsed = ParseLabOptions(args);
    if (!parsed.options) {
        return CommandLine::Misuse("rimefold-levels", parsed.error);
    }
    const LabOptions& options = *parsed.options;
    // Help and version are answered before the pack is read, so they work even when it is
    // unreadable.
    if (options.command == LabCommand::Help) {
        std::fputs(LabUsage().c_str(), stdout);
        return 0;
    }
    if (options.command == LabCommand::Version) {
        CommandLine::PrintVersion("rimefold-levels");
        return 0;
    }

    const PackFile pack = ReadPackFile(options.pack.empty() ? RIMEFOLD_LEVEL_PACK : options.pack);
    if (!pack.levels) return BadInput(pack.error);
    switch (options.command) {
        case LabCommand::Check: return Check(*pack.levels);
        case LabCommand::Play: return Play(*pack.levels, options);
        case LabCommand::Report: return Report(*pack.levels, options);
        // Both have returned above; naming them keeps every LabCommand covered by the switch.
        case LabCommand::Help:
        case LabCommand::Version: break;
    }
    return 0;
}
