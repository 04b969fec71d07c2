/*
 * Gathers four configuration values into Core::ReplayRules by position, so their order matters.
 */
#include "config/replay_rules.h"

namespace Rimefold {

Core::ReplayRules ReplayRulesOf(const GameConfig& config) {
    return {config.score, config.classic, config.thawRows, config.secondChancesPerGame};
}

}  // namespace Rimefold
