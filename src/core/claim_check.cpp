/*
 * Replays a claimed game action by action on the Session from StartReplay and reports the first
 * problem met: rules, then a refused action, then the score. The tallies describe the replay, not
 * the claim.
 */
#include "core/claim_check.h"

namespace Rimefold::Core {

ClaimCheck CheckClaim(const SharedGame& game, const ReplayRules& rules) {
    ClaimCheck check;
    // A rules id of 0 skips this test. A mismatch returns before any replay, so the other fields
    // keep their defaults.
    if (game.rules != 0 && game.rules != RulesIdOf(rules)) {
        check.problem = ClaimProblem::OtherRules;
        return check;
    }
    const std::unique_ptr<Session> session = StartReplay(game.log, rules);
    for (size_t i = 0; i < game.log.actions.size(); ++i) {
        const GameAction& action = game.log.actions[i];
        if (!ReplayStep(*session, action, rules)) {
            check.problem = ClaimProblem::MoveRefused;
            check.refusedMove = static_cast<int32_t>(i);
            break;
        }
        const bool booster =
            action.kind == ActionKind::Turn || action.kind == ActionKind::Pick || action.kind == ActionKind::Refresh;
        if (booster) ++check.boostersUsed;
    }
    // Filled in even after a refusal, when they cover the actions before it.
    check.score = session->Score();
    check.piecesPlaced = session->Moves();
    check.secondChances = session->Revives();
    check.finished = session->Outcome() != Outcome::Playing;
    if (check.problem != ClaimProblem::None) return check;
    if (game.log.actions.empty() && game.score != 0) {
        check.problem = ClaimProblem::PointsNoMoves;
    } else if (check.score != game.score) {
        check.problem = ClaimProblem::ScoreMismatch;
    }
    return check;
}

}  // namespace Rimefold::Core
