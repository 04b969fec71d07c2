// The game screen while a move clears two lines. First one frame: the board's
// staggered shatter and its particles, the cheer with its sparkles, the chain
// and points labels and the counting score, all in the real interface scene
// on the headless backend without drawing (update and layout only).
//
// Each clear starts outside the measurement: the saved game is resumed, the
// drop is handed to the screen as the tray would, and the record is written
// (a move's one coalesced save is not a steady frame). Heap allocations made
// inside the measured frames are counted.
// Then the drop itself, as the screen handles it in the frame of the release.
#include <benchmark/benchmark.h>

#include "clearing_game.h"
#include "game/game_screen.h"
#include "support/allocation_counter.h"
#include "views/ui_burst.h"

namespace Rimefold {
namespace {

void BM_GameFrameDuringClear(benchmark::State& state) {
    ClearingGame g{"bench_game", false};
    g.WarmUp();
    Bench::FrameAllocations allocations;
    for (auto _ : state) {
        g.KeepClearing(state);
        allocations.Frame([&] { g.app->Step(); });
    }
    allocations.Report(state);
    state.counters["particles_made"] = static_cast<double>(g.game->burst->CreatedCount());
}
BENCHMARK(BM_GameFrameDuringClear)->Repetitions(5)->ReportAggregatesOnly(true);

// The drop itself: the move, its sounds, labels, tweens, statistics and the
// stored game, as the screen handles it in the frame of the release.
void BM_DropThatClears(benchmark::State& state) {
    ClearingGame g{"bench_game", false};
    for (auto _ : state) {
        state.PauseTiming();
        g.Resume();
        state.ResumeTiming();
        g.game->OnDropped(0, 0, 0);
    }
}
BENCHMARK(BM_DropThatClears)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace Rimefold
