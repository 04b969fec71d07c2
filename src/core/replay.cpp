/*
 * Plays a logged Classic game again on a fresh session, passing each action through ReplayStep
 * until the log ends or one is refused.
 */
#include "core/replay.h"

namespace Rimefold::Core {

std::unique_ptr<Session> StartReplay(const PlayLog& log, const ReplayRules& rules) {
    return Session::NewClassic(&rules.score, &rules.classic, log.seed);
}

bool ReplayStep(Session& session, const GameAction& action, const ReplayRules& rules) {
    // The session is created without these two limits, so they are checked here before Apply. The
    // configured row count is clamped to the board before it is compared.
    if (action.kind == ActionKind::Thaw &&
        (action.amount != std::clamp(rules.thawRows, 0, Board::Size) || session.Revives() >= rules.secondChances))
        return false;
    return session.Apply(action);
}

ReplayResult ReplayClassic(const PlayLog& log, const ReplayRules& rules) {
    ReplayResult result{StartReplay(log, rules), -1};
    for (size_t i = 0; i < log.actions.size(); ++i) {
        if (!ReplayStep(*result.session, log.actions[i], rules)) {
            result.refused = static_cast<int32_t>(i);
            break;
        }
    }
    return result;
}

}  // namespace Rimefold::Core
