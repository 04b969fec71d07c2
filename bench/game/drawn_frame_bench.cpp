// Frames of the game screen drawn as the game draws them: the real interface
// scene on the headless backend with drawing on (every picture, text and quad
// through the SDL drawer into the software renderer's memory frame). One
// frame while a move clears two lines (the board's shatter, particles, cheer,
// counting score), and one while a piece is dragged over the board (its ghost
// and the lines it would clear). Heap allocations inside the measured frames
// are counted, ours (operator new) and SDL's (SDL_malloc, which the renderer,
// SDL_ttf and SDL_image use) apart.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "backends/headless/headless_app.h"
#include "clearing_game.h"
#include "game/game_screen.h"
#include "support/allocation_counter.h"
#include "views/board_view.h"
#include "views/piece_view.h"
#include "views/tray_view.h"

namespace Rimefold {
namespace {

std::atomic<int64_t> sdlAllocations{0};
SDL_malloc_func realMalloc = nullptr;
SDL_calloc_func realCalloc = nullptr;
SDL_realloc_func realRealloc = nullptr;
SDL_free_func realFree = nullptr;

void* CountedMalloc(size_t size) {
    ++sdlAllocations;
    return realMalloc(size);
}
void* CountedCalloc(size_t count, size_t size) {
    ++sdlAllocations;
    return realCalloc(count, size);
}
void* CountedRealloc(void* memory, size_t size) {
    ++sdlAllocations;
    return realRealloc(memory, size);
}

// SDL's allocations from now on are counted; they still come from the same heap,
// so memory SDL took before is freed as ever.
void CountSdlAllocations() {
    if (realMalloc != nullptr) return;
    SDL_GetMemoryFunctions(&realMalloc, &realCalloc, &realRealloc, &realFree);
    SDL_SetMemoryFunctions(CountedMalloc, CountedCalloc, CountedRealloc, realFree);
}

// Counts both kinds of allocation over each measured frame.
class DrawnFrameAllocations {
public:
    template <typename StepOneFrame>
    void Frame(StepOneFrame&& step) {
        const int64_t before = sdlAllocations;
        ours_.Frame(step);
        sdl_ += sdlAllocations - before;
        ++frames_;
    }
    void Report(benchmark::State& state) const {
        ours_.Report(state);
        state.counters["sdl_allocs_per_frame"] =
            static_cast<double>(sdl_) / static_cast<double>(frames_ > 0 ? frames_ : 1);
    }

private:
    Bench::FrameAllocations ours_;
    int64_t sdl_ = 0;
    int64_t frames_ = 0;
};

void BM_DrawnFrameDuringClear(benchmark::State& state) {
    CountSdlAllocations();
    ClearingGame g{"bench_drawn", true};
    g.WarmUp();
    DrawnFrameAllocations allocations;
    for (auto _ : state) {
        g.KeepClearing(state);
        allocations.Frame([&] { g.app->Step(); });
    }
    allocations.Report(state);
}
BENCHMARK(BM_DrawnFrameDuringClear)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// The trio held up and moved round and round over the board, a little further each frame.
void BM_DrawnFrameDuringDrag(benchmark::State& state) {
    CountSdlAllocations();
    ClearingGame g{"bench_drawn", true};
    g.Resume();
    const Vec2 lift = HeadlessApp::CenterOf(*g.game->tray->PieceAt(1)->GetNode());
    const Vec2 centre = HeadlessApp::CenterOf(*g.game->board->GetNode());
    int step = 0;
    const auto along = [&] {
        const float angle = static_cast<float>(step++) * 0.05f;
        const float radius = 260.0f + 120.0f * std::sin(angle * 0.37f);
        return centre + Vec2{std::cos(angle), std::sin(angle)} * radius;
    };
    g.app->Press(lift);                                             // each of these is a frame
    for (int warm = 0; warm < 300; ++warm) g.app->MoveTo(along());  // a few laps: every ghost and highlight seen
    DrawnFrameAllocations allocations;
    for (auto _ : state) {
        const Vec2 to = along();
        allocations.Frame([&] { g.app->MoveTo(to); });
    }
    allocations.Report(state);
}
BENCHMARK(BM_DrawnFrameDuringDrag)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Rimefold
