/*
 * Times a board's placement, fit queries and line clearing on fixed positions that are built
 * before the clock starts. The placement runs copy a prepared board into a working one in every
 * iteration, so each Place meets the same position and the copy counts in the result. The fit
 * queries need just the board's 64-bit filled mask and share one loop over the shape catalogue.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "bench/core/boards.h"
#include "core/board.h"
#include "core/shapes.h"

namespace Rimefold::Core {
namespace {

// A dot that completes row 2 and column 5 together: the full sweep path, board copy included.
void BM_PlaceWithSweep(benchmark::State& state) {
    Board start;
    std::string layout(64, '.');
    // Cells are numbered row * 8 + col. Both writes skip cell 2 * 8 + 5 = 21, so the row and the
    // column hold seven blocks each and share one gap.
    for (int32_t i = 0; i < 8; ++i) {
        if (i != 5) layout[2 * 8 + i] = 'a';
        if (i != 2) layout[i * 8 + 5] = 'I';
    }
    start.Load(layout);
    const Piece dot(Shapes::Get("dot-0"), 1);
    Board board;
    for (auto _ : state) {
        board.CopyFrom(start);
        ClearInfo info = board.Place(dot, 2, 5);
        benchmark::DoNotOptimize(info);
    }
}
BENCHMARK(BM_PlaceWithSweep);

void BM_PlaceWithoutClear(benchmark::State& state) {
    const Board start = BenchBoards::Loaded(BenchBoards::HalfFull);
    const Piece piece(Shapes::Get("tee-0"), 1);
    Board board;
    for (auto _ : state) {
        board.CopyFrom(start);
        ClearInfo info = board.Place(piece, 6, 5);
        benchmark::DoNotOptimize(info);
    }
}
BENCHMARK(BM_PlaceWithoutClear);

// One iteration asks about all 37 shapes; items are single shape queries.
template <typename Query>
void ForEveryShape(benchmark::State& state, const std::string& layout, Query query) {
    const uint64_t filled = BenchBoards::Loaded(layout).Filled;
    const auto all = Shapes::All();
    for (auto _ : state) {
        for (const Shape* s : all) benchmark::DoNotOptimize(query(filled, *s));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(all.size()));
}

void BM_FitsAnywhere(benchmark::State& state) {
    ForEveryShape(state, BenchBoards::ByArgument(state.range(0)),
                  [](uint64_t f, const Shape& s) { return Board::FitsAnywhere(f, s); });
}
// ByArgument indexes an array of three boards without a range check, so the argument must stay
// within 0 to 2.
BENCHMARK(BM_FitsAnywhere)->ArgName("board")->DenseRange(0, 2);

void BM_CountFits(benchmark::State& state) {
    ForEveryShape(state, BenchBoards::ByArgument(state.range(0)),
                  [](uint64_t f, const Shape& s) { return Board::CountFits(f, s); });
}
BENCHMARK(BM_CountFits)->ArgName("board")->DenseRange(0, 2);

void BM_ClearFull(benchmark::State& state) {
    // A mix with and without full lines, so no branch is always taken.
    const std::array<uint64_t, 4> masks = {
        BenchBoards::Loaded(BenchBoards::HalfFull).Filled,
        Board::RowMask[2] | Board::ColMask[5],
        ~uint64_t{0} & ~(uint64_t{1} << 27),
        BenchBoards::Loaded(BenchBoards::NearlyFull).Filled,
    };
    // The index i++ & 3 runs 0, 1, 2, 3 and back to 0, which works because there are exactly four
    // masks. The first and last hold no full line, the second a row and a column, and the third,
    // with its single gap, seven of each.
    size_t i = 0;
    for (auto _ : state) {
        int32_t lines = 0;
        benchmark::DoNotOptimize(Board::ClearFull(masks[i++ & 3], lines));
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_ClearFull);

}  // namespace
}  // namespace Rimefold::Core
