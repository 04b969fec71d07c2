/*
 * Plays a series of games with the bot, Classic or one level, and reports each game as it ends.
 * Both runs go round the same loop: derive a seed, play a fresh session to its end, keep its
 * GameRecord, print it. The records and the summed playing time then go to PrintSummary. For a
 * level, LevelFor first builds the definition from file and command line, and nothing is played
 * unless that succeeds and validates.
 */
#include "app/bot/bot_runs.h"

#include <chrono>
#include <fstream>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/bot/game_record.h"
#include "config/level_json.h"
#include "core/bot.h"
#include "core/session.h"

namespace Rimefold::BotApp {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Tests whether a value was given, not what it is: a given breakIce of false still replaces true.
// Both parameters deduce Field, so the override and the level's field must have exactly the same
// type.
template <typename Field>
void Lay(const std::optional<Field>& given, Field& field) {
    if (given) field = *given;
}

}  // namespace

void RunClassic(const BotOptions& options, std::ostream& out) {
    std::vector<GameRecord> games;
    double seconds = 0.0;
    for (int32_t i = 0; i < options.games; ++i) {
        // Game i uses seed + i, so starting at seed 5 the third game is seed 7 and can be repeated
        // alone with that seed. Unsigned addition wraps past the largest value.
        const uint64_t seed = options.seed + static_cast<uint64_t>(i);
        const Clock::time_point start = Clock::now();
        auto game = Core::Session::NewClassic(nullptr, nullptr, seed);
        // The bot draws from its own generator, so its choices take no numbers from the session's.
        Core::Rng botRng(seed);
        Core::Bot::Play(*game, botRng, options.skill, options.maxMoves);
        // The clock stops before recording and printing, so a slow terminal does not lower the
        // reported speed.
        seconds += SecondsSince(start);
        games.push_back(RecordOf(seed, *game));
        PrintGame(out, games.back(), false);
    }
    PrintSummary(out, games, seconds);
}

std::optional<Core::LevelDef> LevelFor(const BotOptions& options, std::string& error) {
    // Without a level file the defaults of LevelDef are the base for the overrides.
    Core::LevelDef level;
    if (options.levelFile) {
        std::ifstream file(*options.levelFile, std::ios::binary);
        if (!file) {
            error = "cannot read the level file '" + *options.levelFile + "'";
            return std::nullopt;
        }
        std::ostringstream text;
        text << file.rdbuf();
        std::string why;
        std::optional<Core::LevelDef> read = LevelFromJson(text.str(), &why);
        if (!read) {
            error = "the level file '" + *options.levelFile + "' is not a level: " + why;
            return std::nullopt;
        }
        level = std::move(*read);
    }
    const LevelOverrides& given = options.level;
    Lay(given.layout, level.layout);
    Lay(given.targetScore, level.targetScore);
    Lay(given.gems, level.gems);
    Lay(given.breakIce, level.breakIce);
    Lay(given.moves, level.moves);
    Lay(given.dealer, level.dealer);
    Lay(given.gemChance, level.gemChance);
    Lay(given.par, level.par);
    return level;
}

int RunLevel(const BotOptions& options, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<Core::LevelDef> level = LevelFor(options, error);
    if (!level) {
        err << "rimefold-bot: " << error << '\n';
        return 2;
    }
    // Validation comes after the overrides, so it judges the level as it will be played.
    const std::string problem = level->Validate();
    if (!problem.empty()) {
        err << "rimefold-bot: invalid level: " << problem << '\n';
        return 2;
    }

    std::vector<GameRecord> games;
    double seconds = 0.0;
    int32_t won = 0;
    for (int32_t i = 0; i < options.games; ++i) {
        const uint64_t seed = options.seed + static_cast<uint64_t>(i);
        const Clock::time_point start = Clock::now();
        auto game = Core::Session::NewLevel(1, *level, nullptr, seed);
        Core::Rng botRng(seed);
        Core::Bot::Play(*game, botRng, options.skill, options.maxMoves);
        seconds += SecondsSince(start);
        games.push_back(RecordOf(seed, *game));
        if (game->Outcome() == Core::Outcome::Won) ++won;
        // Both words are padded to six characters to keep the lines aligned.
        out << (game->Outcome() == Core::Outcome::Won ? "won   " : "lost  ");
        PrintGame(out, games.back(), true);
    }
    out << "won " << won << " of " << options.games << '\n';
    PrintSummary(out, games, seconds);
    return 0;
}

}  // namespace Rimefold::BotApp
