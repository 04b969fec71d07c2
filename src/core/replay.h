// Replaying a Classic game from its log: a new session on the logged seed, then every
// action in order, each checked as the game would have checked it. A claimed score can
// so be verified by anyone: the only way to a code with a high score is to play it.
#pragma once

#include <cstdint>
#include <algorithm>
#include <memory>

#include "core/classic_settings.h"
#include "core/game_action.h"
#include "core/score_rules.h"
#include "core/session.h"

namespace Rimefold::Core {

// The rules a Classic game is played under, as the configuration gives them.
struct ReplayRules {
    ScoreRules score;
    ClassicSettings classic;
    int32_t thawRows = 3;       // rows a second chance thaws
    int32_t secondChances = 1;  // second chances a game may take
};

struct ReplayResult {
    std::unique_ptr<Session> session;  // the game as far as the log could be followed
    int32_t refused = -1;              // index of the first action the game refused; -1 for none
};

// A fresh Classic session on the log's seed, before any action.
std::unique_ptr<Session> StartReplay(const PlayLog& log, const ReplayRules& rules);

// One logged action on a replayed session: a second chance only when the game has one
// left and with the configured rows; everything else as Session::Apply decides.
bool ReplayStep(Session& session, const GameAction& action, const ReplayRules& rules);

// The whole log; stops at the first refused action.
ReplayResult ReplayClassic(const PlayLog& log, const ReplayRules& rules);

}  // namespace Rimefold::Core
