/*
 * Decodes a game code, has the core replay it against the given rules, and words the result for a
 * terminal. The seed and the number of actions are printed first, so they show even when the claim
 * is then refused. Other rules are reported before the counts of pieces and boosters, the
 * remaining refusals after them. A code that cannot be read writes only to err; every other result
 * goes to out.
 */
#include "app/bot/verify_run.h"

#include <ostream>

#include "app/command_line/code_problem_text.h"
#include "core/calendar_day.h"
#include "core/claim_check.h"
#include "core/daily_seed.h"

namespace Rimefold::BotApp {
namespace {

// Only a count of exactly 1 takes the singular, so 0 reads "0 pieces".
std::string Counted(int32_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

// Cells are numbered row by row, 8 to a row, and both cells and slots count from 0 while the text
// counts from 1. Cell 24 gives 24 / 8 + 1 = 4 and 24 % 8 + 1 = 1, so "row 4, column 1"; slot 1
// reads "slot 2".
std::string ActionText(const Core::GameAction& a) {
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
    // problem is worded only when game is empty; past this check game may be dereferenced.
    if (!decoded.game) {
        err << "rimefold-bot: " << CommandLine::CodeProblemText(decoded.problem) << '\n';
        return 2;
    }
    const Core::SharedGame& game = *decoded.game;
    // Empty when the seed is not that of a daily challenge; the note in brackets is then left out.
    const std::optional<int64_t> day = Core::DailyDayOf(game.log.seed);
    out << "seed " << game.log.seed;
    if (day) out << " (daily challenge of " << Core::DayText(*day) << ')';
    out << ", " << game.log.actions.size() << (game.log.actions.size() == 1 ? " action\n" : " actions\n");

    const Core::ClaimCheck check = Core::CheckClaim(game, rules);
    if (check.problem == Core::ClaimProblem::OtherRules) {
        out << "refused: the code was made with other rules (rules " << game.rules << ", this build plays "
            << Core::RulesIdOf(rules) << ")\n";
        return 1;
    }
    out << Counted(check.piecesPlaced, "piece", "pieces") << " placed, "
        << Counted(check.boostersUsed, "booster", "boosters") << ", "
        << Counted(check.secondChances, "second chance", "second chances") << '\n';
    switch (check.problem) {
        case Core::ClaimProblem::MoveRefused: {
            // refusedMove is an index from 0 into the actions, hence i + 1 in the text: index 4 is
            // printed as "move 5". It is read only in this case, where a move was refused.
            const auto i = static_cast<size_t>(check.refusedMove);
            out << "refused: move " << i + 1 << " of " << game.log.actions.size() << " ("
                << ActionText(game.log.actions[i]) << ") is not allowed; the game had " << check.score
                << " points there\n";
            return 1;
        }
        case Core::ClaimProblem::PointsNoMoves:
            out << "refused: the code claims " << game.score << " points without a single move\n";
            return 1;
        case Core::ClaimProblem::ScoreMismatch:
            out << "refused: the code claims " << game.score << " points, the replay reaches " << check.score << '\n';
            return 1;
        // OtherRules has already returned above; None goes on to the score.
        case Core::ClaimProblem::OtherRules:
        case Core::ClaimProblem::None: break;
    }
    // A code without actions that passed the check shares a seed to play, so no score line is
    // printed for it.
    if (game.log.actions.empty()) {
        out << "play this seed: no moves yet\n";
        return 0;
    }
    out << "score " << check.score << (check.finished ? ", game over" : ", game still going") << '\n';
    return 0;
}

}  // namespace Rimefold::BotApp
