// What the bot program reports about one game and about a whole run.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string_view>

#include "core/outcome.h"
#include "core/session.h"

namespace Rimefold::BotApp {

struct GameRecord {
    uint64_t seed = 0;
    int32_t score = 0;
    int32_t moves = 0;
    int32_t lines = 0;
    int32_t bestChain = 0;
    int32_t stars = 0;
    Core::Outcome outcome = Core::Outcome::Playing;
};

GameRecord RecordOf(uint64_t seed, const Core::Session& game);

std::string_view OutcomeName(Core::Outcome outcome);

// One line per game: seed, score, moves, lines, best chain, outcome (and stars in levels).
void PrintGame(std::ostream& out, const GameRecord& game, bool withStars);
// Mean and median score and moves, the count of each outcome and the speed of play.
void PrintSummary(std::ostream& out, std::span<const GameRecord> games, double seconds);

}  // namespace Rimefold::BotApp
