/*
 * Checks a shared game code by playing it again and comparing the result with the code's claim.
 * RunVerify decodes the text, prints what the log holds, replays it and then decides in a fixed
 * order: a refused move, a log without moves, a score that differs, success. ActionText and
 * DateText put the refused move and the daily seed's day into words.
 */
#include "app/bot/verify_run.h"

#include <cstdio>
#include <ostream>

#include "app/command_line/code_problem_text.h"
#include "core/daily_seed.h"

namespace Rimefold::BotApp {
namespace {

// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t DaysBeforeUnixEpoch = 719162;

// "YYYY-MM-DD" of a day counted from 0001-01-01 (the proleptic Gregorian calendar).
std::string DateText(int64_t day) {
    // Moves the start of the count to 0000-03-01. With years that begin in March, the leap day is
    // the last day of its year and needs no special case. Day 0 gives z = 306, which ends as
    // 0001-01-01.
    const int64_t z = day - DaysBeforeUnixEpoch + 719468;
    // An era is 400 years, or 146097 days. Division truncates towards zero, so negative values are
    // shifted first: z = -1 gives era -1 and day 146096 of it.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    // Takes out the leap days before dividing by 365. On the era's last day, (146096 - 100 + 4 -
    // 1) / 365 gives 399, not 400.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0, and each five months from there span 153 days. Day 306 gives
    // mp = 10, d = 1 and m = 1, the first of January.
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int64_t d = dayOfYear - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the March-based year, so they belong to the next calendar year.
    const int64_t y = yearOfEra + era * 400 + (m <= 2 ? 1 : 0);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", static_cast<long long>(y), static_cast<long long>(m),
                  static_cast<long long>(d));
    return text;
}

}  // namespace

std::string ActionText(const Core::GameAction& a) {
    // Cells are numbered row by row, eight to a row, and people count from 1: cell 24 is row 4,
    // column 1.
    const std::string at = "row " + std::to_string(a.cell / 8 + 1) + ", column " + std::to_string(a.cell % 8 + 1);
    switch (a.kind) {
        case Core::ActionKind::Place: return "place the piece of slot " + std::to_string(a.slot + 1) + " at " + at;
        case Core::ActionKind::Turn: return "turn the piece of slot " + std::to_string(a.slot + 1);
        case Core::ActionKind::Pick: return "pick the block at " + at;
        case Core::ActionKind::Refresh: return "refresh the tray";
        case Core::ActionKind::Thaw: return "thaw " + std::to_string(a.amount) + " rows as a second chance";
        case Core::ActionKind::AddMoves: return "add " + std::to_string(a.amount) + " moves";
    }
    return "an unknown action";
}

int RunVerify(std::string_view code, const Core::ReplayRules& rules, std::ostream& out, std::ostream& err) {
    const Core::DecodedGame decoded = Core::DecodeGameCode(code);
    if (!decoded.game) {
        err << "rimefold-bot: " << CommandLine::CodeProblemText(decoded.problem) << '\n';
        return 2;
    }
    const Core::SharedGame& game = *decoded.game;
    const std::optional<int64_t> day = Core::DailyDayOf(game.log.seed);
    out << "seed " << game.log.seed;
    if (day) out << " (daily challenge of " << DateText(*day) << ')';
    out << ", " << game.log.actions.size() << " moves\n";

    const Core::ReplayResult replay = Core::ReplayClassic(game.log, rules);
    const Core::Session& session = *replay.session;
    // refused is the zero-based index of the move, negative when all were accepted. It is tested
    // first because the replay then ended early and its score is not the final one.
    if (replay.refused >= 0) {
        const auto i = static_cast<size_t>(replay.refused);
        out << "refused: move " << i + 1 << " of " << game.log.actions.size() << " (" << ActionText(game.log.actions[i])
            << ") is not allowed; the game had " << session.Score() << " points there\n";
        return 1;
    }
    const bool over = session.Outcome() != Core::Outcome::Playing;
    // A code without moves only passes on a seed, so it returns before scores are compared.
    if (game.log.actions.empty()) {
        out << "play this seed: no moves yet\n";
        return 0;
    }
    if (session.Score() != game.score) {
        out << "refused: the code claims " << game.score << " points, the replay reaches " << session.Score() << '\n';
        return 1;
    }
    out << "score " << session.Score() << (over ? ", game over" : ", game still going") << '\n';
    return 0;
}

}  // namespace Rimefold::BotApp
