/*
 * Lets the bot play each level many times and tallies the outcomes. PlayPack shares the levels
 * among threads, and PlayLevel plays all runs of one level on one thread. Seeds depend only on
 * level number, run and stream, and each level has its own result slot, so the threads need no
 * lock and may finish in any order.
 */
#include "level_trials.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "core/bot.h"
#include "core/rng.h"
#include "core/session.h"

namespace Rimefold {

namespace {

// Distinct, well-mixed seeds for the session's deals and for the bot's noise.
uint64_t SeedFor(int32_t number, int32_t run, uint64_t stream) {
    // Level in the upper half, run in the lower, stream from bit 62: level 3, run 5 gives
    // 0x300000005, and stream 1 adds 0x4000000000000000. The steps below are reversible, so
    // distinct inputs keep distinct seeds.
    uint64_t z = (static_cast<uint64_t>(number) << 32) ^ static_cast<uint64_t>(run) ^ (stream << 62);
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

LevelStats PlayLevel(const Core::LevelDef& level, int32_t number, const TrialSettings& settings) {
    LevelStats stats;
    stats.number = number;
    for (int32_t run = 0; run < settings.runs; ++run) {
        auto game = Core::Session::NewLevel(number, level, nullptr, SeedFor(number, run, 0));
        Core::Rng botRng(SeedFor(number, run, 1));
        const Core::Outcome outcome = Core::Bot::Play(*game, botRng, settings.skill, settings.moveBudget);
        ++stats.runs;
        switch (outcome) {
            case Core::Outcome::Won: {
                ++stats.wins;
                stats.winMoveCounts.push_back(game->Moves());
                // fastestWin starts at 0, so the first win must set it rather than go through min.
                stats.fastestWin = stats.wins == 1 ? game->Moves() : std::min(stats.fastestWin, game->Moves());
                ++stats.stars[std::clamp(game->Stars(), 1, 3)];
                break;
            }
            case Core::Outcome::Stuck: ++stats.stuck; break;
            case Core::Outcome::OutOfMoves: ++stats.outOfMoves; break;
            case Core::Outcome::Playing: ++stats.unfinished; break;
        }
    }
    return stats;
}

std::vector<LevelStats> PlayPack(const std::vector<Core::LevelDef>& levels, const TrialSettings& settings) {
    std::vector<LevelStats> results(levels.size());
    if (levels.empty()) return results;

    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < levels.size(); i = next++) {
            results[i] = PlayLevel(levels[i], static_cast<int32_t>(i) + 1, settings);
        }
    };
    // No more threads than levels, and the caller is one of them: 8 threads for 3 levels start 2
    // workers.
    const size_t count = std::min(static_cast<size_t>(std::max(1, settings.threads)), levels.size());
    {
        std::vector<std::jthread> workers;
        for (size_t t = 1; t < count; ++t) workers.emplace_back(work);
        work();
    }  // the workers join here, before the results are handed out
    return results;
}

}  // namespace Rimefold
