// Statistics: the counters of the player record that the statistics popup shows, and
// how a finished Classic game (a daily challenge or not) adds to them.
#pragma once

#include <cstdint>
#include <optional>

#include "data/player_data.h"

namespace Rimefold::Statistics {

// Counts one finished Classic game: games, best score and the score sum behind the
// average; for a daily challenge of `challengeDay` also the challenge counters and that
// day's best. Returns true when the score is a new best.
bool RecordClassicGame(PlayerData& data, int32_t score, std::optional<int64_t> challengeDay);

// Keeps the best score of the challenge of `day`: a later day starts afresh, an earlier one is ignored.
void RecordChallengeScore(PlayerData& data, int64_t day, int32_t score);

// Today's best challenge score; 0 when today's challenge has not been finished yet.
int32_t ChallengeBestOn(const PlayerData& data, int64_t today);

// The average score of the Classic games summed so far (rounded to the nearest point);
// 0 before any.
int64_t AverageClassicScore(const PlayerData& data);

}  // namespace Rimefold::Statistics
