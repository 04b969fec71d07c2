// Statistics: the counters of the player record that the statistics popup shows, and
// how a finished Classic game (a daily challenge or not) adds to them.
#pragma once

#include <cstdint>

#include "data/player_data.h"

namespace Rimefold::Statistics {

// Counts one finished Classic game: games, best score and the score sum behind the
// average. Returns true when the score is a new best.
bool RecordClassicGame(PlayerData& data, int32_t score);

// What a finished daily challenge left in the record.
struct ChallengeRecord {
    int32_t dayBest = 0;   // the best of the challenge's own day, this game included
    int32_t bestEver = 0;  // the best of any daily challenge
    bool newBestEver = false;
};

// Counts one finished daily challenge of `day`: games and the score sum as a Classic game
// (the Classic best stays apart), the challenge counters, that day's best and the best ever.
ChallengeRecord RecordChallengeGame(PlayerData& data, int64_t day, int32_t score);

// Keeps the best score of the challenge of `day`: a later day starts afresh, an earlier one is ignored.
void RecordChallengeScore(PlayerData& data, int64_t day, int32_t score);

// The best challenge score of `day`; 0 when that day's challenge has not been finished.
int32_t ChallengeBestOn(const PlayerData& data, int64_t day);

// The average score of the Classic games summed so far (rounded to the nearest point);
// 0 before any.
int64_t AverageClassicScore(const PlayerData& data);

}  // namespace Rimefold::Statistics
