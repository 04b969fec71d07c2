#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/core/boards.h"
#include "core/bot.h"
#include "core/session.h"

namespace Rimefold::Core {
namespace {

// A Classic game set up on a fixed board with the tray its generator deals there.
std::unique_ptr<Session> GameOn(const std::string& layout) {
    SessionState s;
    s.layout = layout.empty() ? std::string(64, '.') : layout;
    s.rng = "1234567";
    return Session::FromState(s, nullptr, nullptr, nullptr);
}

// Arg: board (0 empty, 1 half full, 2 nearly full). Skill 1: no noise, no draws.
void BM_BotChoose(benchmark::State& state) {
    const auto game = GameOn(BenchBoards::ByArgument(state.range(0)));
    Rng rng(1);
    BotMove best;
    for (auto _ : state) benchmark::DoNotOptimize(Bot::Choose(*game, rng, best, 1.0));
}
BENCHMARK(BM_BotChoose)->ArgName("board")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Positions as they come up in play: every position of a few whole bot games, in turn.
void BM_BotChooseInPlay(benchmark::State& state) {
    std::vector<std::unique_ptr<Session>> positions;
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        auto game = Session::NewClassic(nullptr, nullptr, seed);
        Rng rng(seed);
        BotMove move;
        while (game->Outcome() == Outcome::Playing && Bot::Choose(*game, rng, move, 1.0)) {
            positions.push_back(Session::FromState(game->ToState(), nullptr, nullptr, nullptr));
            game->Place(move.slot, move.row, move.col);
        }
    }
    Rng rng(1);
    BotMove best;
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Bot::Choose(*positions[next], rng, best, state.range(0) / 100.0));
        next = (next + 1) % positions.size();
    }
    state.counters["positions"] = static_cast<double>(positions.size());
}
BENCHMARK(BM_BotChooseInPlay)->ArgName("skill%")->Arg(100)->Arg(50)->Unit(benchmark::kMicrosecond);

// One whole Classic game from the first deal until the bot is stuck; seeds vary per
// iteration. items_per_second is the bot's moves per second.
void BM_BotClassicGame(benchmark::State& state) {
    const double skill = state.range(0) / 100.0;
    uint64_t seed = 1;
    int64_t moves = 0;
    for (auto _ : state) {
        auto game = Session::NewClassic(nullptr, nullptr, seed);
        Rng rng(seed);
        benchmark::DoNotOptimize(Bot::Play(*game, rng, skill, 2147483647));
        moves += game->Moves();
        ++seed;
    }
    state.SetItemsProcessed(moves);
}
BENCHMARK(BM_BotClassicGame)->ArgName("skill%")->Arg(100)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Rimefold::Core
