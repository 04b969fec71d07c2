#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "bench/core/boards.h"
#include "core/dealer.h"
#include "core/shapes.h"

namespace Rimefold::Core {
namespace {

DealerSettings PresetAt(int64_t index) {
    switch (index) {
        case 0: return DealerSettings::Gentle();
        case 1: return DealerSettings::Normal();
        default: return DealerSettings::Tough();
    }
}

// Args: preset (0 Gentle, 1 Normal, 2 Tough), board (0 empty, 1 half full, 2 nearly full).
// The generator runs on, so every iteration deals a different tray on the same board.
void BM_Deal(benchmark::State& state) {
    const Board board = BenchBoards::Loaded(BenchBoards::ByArgument(state.range(1)));
    const DealerSettings st = PresetAt(state.range(0));
    Rng rng(20240601);
    for (auto _ : state) benchmark::DoNotOptimize(Dealer::Deal(board, st, rng, 0.0f, 0));
}
BENCHMARK(BM_Deal)
    ->ArgNames({"preset", "board"})
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);

void BM_DealWithGems(benchmark::State& state) {
    const Board board = BenchBoards::Loaded(BenchBoards::HalfFull);
    Rng rng(7);
    for (auto _ : state)
        benchmark::DoNotOptimize(Dealer::Deal(board, DealerSettings::Normal(), rng, 0.4f, 0b1110));
}
BENCHMARK(BM_DealWithGems)->Unit(benchmark::kMicrosecond);

// Trays that cannot be placed make the search exhaustive, the dealer's worst case. Cases 4
// to 6 are the slowest trays of the whole catalogue on the half-full board: two small
// pieces with many positions and a big one that fits only if they clear a line.
void BM_AllPlaceable(benchmark::State& state) {
    struct Hard {
        const std::string* layout;
        std::array<const char*, 3> tray;
    };
    const Hard cases[] = {
        {&BenchBoards::NearlyFull, {"block-0", "slab-0", "corner-1"}},
        {&BenchBoards::NearlyFull, {"dot-0", "duo-0", "nook-0"}},
        {&BenchBoards::HalfFull, {"block-0", "block-0", "block-0"}},
        {&BenchBoards::HalfFull, {"corner-0", "penta-1", "slab-1"}},
        {&BenchBoards::HalfFull, {"dot-0", "nook-0", "corner-3"}},
        {&BenchBoards::HalfFull, {"dot-0", "trio-1", "slab-1"}},
        {&BenchBoards::HalfFull, {"dot-0", "duo-1", "corner-0"}},
    };
    const Hard& hard = cases[state.range(0)];
    const uint64_t filled = BenchBoards::Loaded(*hard.layout).Filled;
    std::array<const Shape*, 3> tray{};
    for (size_t i = 0; i < 3; ++i) tray[i] = Shapes::Get(hard.tray[i]);
    bool placeable = false;
    for (auto _ : state) {
        placeable = Dealer::AllPlaceable(filled, tray);
        benchmark::DoNotOptimize(placeable);
    }
    state.SetLabel(placeable ? "placeable" : "not placeable");
}
BENCHMARK(BM_AllPlaceable)->ArgName("case")->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

// Every tray the catalogue allows on the half-full board, searched one after another.
void BM_AllPlaceableEveryTriple(benchmark::State& state) {
    const uint64_t filled = BenchBoards::Loaded(BenchBoards::HalfFull).Filled;
    const auto all = Shapes::All();
    std::vector<std::array<const Shape*, 3>> trays;
    for (size_t a = 0; a < all.size(); ++a)
        for (size_t b = a; b < all.size(); ++b)
            for (size_t c = b; c < all.size(); ++c) trays.push_back({all[a], all[b], all[c]});
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Dealer::AllPlaceable(filled, trays[i]));
        i = i + 1 == trays.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_AllPlaceableEveryTriple)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Rimefold::Core
