// How fast the level lab measures the pack: bot games per second on an early, a middle and
// the last level, and the cost of reading and checking the whole pack.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "level_trials.h"
#include "pack_check.h"
#include "pack_file.h"

namespace Rimefold {
namespace {

const std::vector<Core::LevelDef>& Pack() {
    static const std::vector<Core::LevelDef> levels = [] {
        PackFile pack = ReadPackFile(RIMEFOLD_LEVEL_PACK);
        if (!pack.levels) std::abort();
        return *pack.levels;
    }();
    return levels;
}

// One iteration: 20 seeded games (items are games) of level range(0) at skill range(1) / 100, on one thread.
void BM_PlayLevel(benchmark::State& state) {
    const auto number = static_cast<int32_t>(state.range(0));
    TrialSettings settings;
    settings.runs = 20;
    settings.skill = static_cast<double>(state.range(1)) / 100.0;
    const Core::LevelDef& level = Pack().at(static_cast<size_t>(number - 1));
    for (auto _ : state) benchmark::DoNotOptimize(PlayLevel(level, number, settings).wins);
    state.SetItemsProcessed(state.iterations() * settings.runs);
}
BENCHMARK(BM_PlayLevel)->ArgsProduct({{1, 50, 100}, {100, 50}})->Unit(benchmark::kMillisecond);

void BM_ReadPackFile(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ReadPackFile(RIMEFOLD_LEVEL_PACK).levels->size());
}
BENCHMARK(BM_ReadPackFile)->Unit(benchmark::kMicrosecond);

void BM_CheckPack(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(CheckPack(Pack()).size());
}
BENCHMARK(BM_CheckPack)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Rimefold
