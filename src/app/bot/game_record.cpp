/*
 * Turns finished sessions into plain records and prints them, one line per game and a summary for
 * the run. RecordOf copies the figures out, so the session can be destroyed while its record waits
 * for PrintSummary. The summary gathers scores and moves into lists for the mean and median, then
 * counts outcomes over the same records.
 */
#include "app/bot/game_record.h"

#include <algorithm>
#include <array>
#include <iomanip>
#include <ostream>
#include <vector>

namespace Rimefold::BotApp {
namespace {

// Sets which outcomes the summary counts and in what order. An outcome added to the enum has to be
// added here and in OutcomeName too.
constexpr std::array<Core::Outcome, 4> AllOutcomes = {Core::Outcome::Playing, Core::Outcome::Won,
                                                      Core::Outcome::Stuck, Core::Outcome::OutOfMoves};

double Mean(const std::vector<int64_t>& values) {
    int64_t total = 0;
    for (int64_t value : values) total += value;
    // An empty list gives 0 instead of a division by zero.
    return values.empty() ? 0.0 : static_cast<double>(total) / static_cast<double>(values.size());
}

// The middle value, or the mean of the two middle values for an even count.
double Median(std::vector<int64_t> values) {
    if (values.empty()) return 0.0;
    // Sorting works on the by-value copy, so the caller's list keeps its order. For 3, 9, 4, 8 the
    // sorted list is 3, 4, 8, 9, middle is 2, and the result is (4 + 8) / 2 = 6.
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    if (values.size() % 2 == 1) return static_cast<double>(values[middle]);
    return (static_cast<double>(values[middle - 1]) + static_cast<double>(values[middle])) / 2.0;
}

}  // namespace

GameRecord RecordOf(uint64_t seed, const Core::Session& game) {
    // The values fill GameRecord by position. Five neighbours share the type int32_t, so a swapped
    // pair would still compile: keep this order equal to the struct's.
    return {seed, game.Score(), game.Moves(), game.LinesCleared(), game.BestChain(), game.Stars(), game.Outcome()};
}

std::string_view OutcomeName(Core::Outcome outcome) {
    switch (outcome) {
        case Core::Outcome::Playing: return "Playing";
        case Core::Outcome::Won: return "Won";
        case Core::Outcome::Stuck: return "Stuck";
        case Core::Outcome::OutOfMoves: return "OutOfMoves";
    }
    // Reached only by a value that is none of the enumerators.
    return "Unknown";
}

void PrintGame(std::ostream& out, const GameRecord& game, bool withStars) {
    out << "seed " << game.seed << "  score " << game.score << "  moves " << game.moves << "  lines " << game.lines
        << "  best chain " << game.bestChain << "  outcome " << OutcomeName(game.outcome);
    if (withStars) out << "  stars " << game.stars;
    out << '\n';
}

void PrintSummary(std::ostream& out, std::span<const GameRecord> games, double seconds) {
    std::vector<int64_t> scores, moves;
    int64_t totalMoves = 0;
    for (const GameRecord& game : games) {
        scores.push_back(game.score);
        moves.push_back(game.moves);
        totalMoves += game.moves;
    }
    out << std::fixed << std::setprecision(1);
    out << "games " << games.size() << "  score mean " << Mean(scores) << " median " << Median(scores)
        << "  moves mean " << Mean(moves) << " median " << Median(moves) << '\n';
    out << "outcomes";
    for (Core::Outcome outcome : AllOutcomes) {
        const auto count = std::count_if(games.begin(), games.end(),
                                         [outcome](const GameRecord& game) { return game.outcome == outcome; });
        out << "  " << OutcomeName(outcome) << ' ' << count;
    }
    out << '\n';
    // A run too short for the clock to measure reports a speed of 0 instead of dividing by zero.
    // 1200 moves in 0.5 seconds print as 2400 (1200 moves in 0.500 s).
    const double perSecond = seconds > 0.0 ? static_cast<double>(totalMoves) / seconds : 0.0;
    out << std::setprecision(0) << "moves per second " << perSecond << " (" << totalMoves << " moves in "
        << std::setprecision(3) << seconds << " s)\n";
    // The stream belongs to the caller, so the fixed notation ends here.
    out << std::defaultfloat;
}

}  // namespace Rimefold::BotApp
