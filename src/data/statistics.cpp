/*
 * Adds finished games to the counters of the record it is given, and works out the day's best and
 * the average from them. Both kinds of game pass through CountClassicGame, which raises the score
 * sum and its divisor together.
 */
#include "data/statistics.h"

#include <algorithm>

#include "core/saturating.h"

namespace Rimefold::Statistics {

namespace {

void CountClassicGame(PlayerData& data, int32_t score) {
    Core::SaturatingIncrease(data.classicGames, 1);
    Core::SaturatingIncrease(data.classicScoredGames, 1);
    Core::SaturatingIncrease(data.classicScoreTotal, score);
}

}  // namespace

bool RecordClassicGame(PlayerData& data, int32_t score) {
    score = std::max(score, 0);
    CountClassicGame(data, score);
    const bool newBest = score > data.bestScore;
    if (newBest) data.bestScore = score;
    return newBest;
}

ChallengeRecord RecordChallengeGame(PlayerData& data, int64_t day, int32_t score) {
    score = std::max(score, 0);
    CountClassicGame(data, score);
    Core::SaturatingIncrease(data.dailyChallenges, 1);
    const bool newBestEver = score > data.bestDailyScore;
    if (newBestEver) data.bestDailyScore = score;
    RecordChallengeScore(data, day, score);
    // For a day earlier than the stored one ChallengeBestOn gives 0, so this game's own score
    // stands as the day's best.
    return {std::max(ChallengeBestOn(data, day), score), data.bestDailyScore, newBestEver};
}

void RecordChallengeScore(PlayerData& data, int64_t day, int32_t score) {
    if (day < data.dailyChallengeDay) return;
    if (day > data.dailyChallengeDay) {
        data.dailyChallengeDay = day;
        data.dailyChallengeBest = 0;
    }
    data.dailyChallengeBest = std::max(data.dailyChallengeBest, score);
}

int32_t ChallengeBestOn(const PlayerData& data, int64_t day) {
    return data.dailyChallengeDay == day ? std::max(data.dailyChallengeBest, 0) : 0;
}

int64_t AverageClassicScore(const PlayerData& data) {
    if (data.classicScoredGames <= 0 || data.classicScoreTotal <= 0) return 0;
    const int64_t games = data.classicScoredGames;
    const int64_t rest = data.classicScoreTotal % games;  // rounds without overflowing near the top
    // Rounds halves up: a sum of 10 over 4 games leaves rest 2, and 2 >= 4 - 2 makes the average
    // 3.
    return data.classicScoreTotal / games + (rest >= games - rest ? 1 : 0);
}

}  // namespace Rimefold::Statistics
