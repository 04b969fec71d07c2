// One frame of the board during a clear (the staggered shatter of two rows and
// a column, with cracking and shattering ice and their particles), and one
// frame of a confetti rain, stepped on the headless backend without drawing. Heap
// allocations made inside the measured frames are counted; a new clear is started
// (outside the measurement) whenever the last one has finished.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "backends/headless/headless_app.h"
#include "config/game_config.h"
#include "core/board.h"
#include "core/shapes.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "ui/tween_runner.h"
#include "views/board_view.h"
#include "support/allocation_counter.h"
#include "views/ui_burst.h"

namespace Rimefold {
namespace {

const Sprite* Picture(const char* name) {
    return Resources::SpriteFromSvg(std::string("bench/") + name,
                                    "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>");
}

// Rows 3 and 4 and column 3 wait for a vertical duo at (3, 3); the swept cells
// hold thick ice (it cracks) and ice (it shatters).
constexpr const char* Before =
    "01234560"
    "12345601"
    "234.5612"
    "012.iI45"
    "1I2.4i50"
    "345i5612"
    "4560i123"
    "50123456";

struct ClearScene {
    HeadlessApp app{1080, 1920};
    BoardView* board = nullptr;
    UIBurst* burst = nullptr;
    Core::Board before;
    Core::Board after;
    Core::Piece piece{Core::Shapes::Get("duo-1"), 3};
    Core::ClearInfo info;

    ClearScene() {
        Random::Seed(5);
        GameConfig config;
        config.skins = {BlockSkin{}};
        GameConfig::Use(config);
        Node* canvas = app.GetScene().CreateCanvas("UI");
        Node* root = canvas->AddChild("Board");
        root->SetSizeDelta({1000.0f, 1000.0f});
        root->AddComponent<Image>();
        board = root->AddComponent<BoardView>();
        board->grid = root->AddChild("Grid");
        board->grid->SetSizeDelta({960.0f, 960.0f});
        board->fxLayer = root->AddChild("Fx");
        board->fxLayer->SetSizeDelta({960.0f, 960.0f});
        board->cellSprite = Picture("cell");
        board->glowSprite = Picture("glow");
        board->iceSprite = Picture("ice");
        board->thickIceSprite = Picture("thick");
        board->cracksSprite = Picture("cracks");
        board->flakeSprite = Picture("flake");
        board->bloomSprite = Picture("bloom");
        board->shardSprite = Picture("shard");
        Node* burstNode = canvas->AddChild("Burst");
        burstNode->StretchToParent();
        burst = burstNode->AddComponent<UIBurst>();
        burst->sparkleSprite = Picture("sparkle");
        board->burst = burst;
        before.Load(Before);
        after = before.Clone();
        info = after.Place(piece, 3, 3);
        app.Step();
    }
    ~ClearScene() {
        TweenRunner::Shutdown();
        GameConfig::Use(GameConfig{});
    }

    bool Playing() const { return board->ActiveEffectCount() > 0 || !burst->Live().empty(); }
    void StartClear() {
        board->Render(after);
        board->PlayClear(before, piece, 3, 3, info);
    }
};

void BM_BoardFrameDuringClear(benchmark::State& state) {
    ClearScene scene;
    // Two full clears first, so that the effect and particle pools are warm.
    for (int warm = 0; warm < 2; ++warm) {
        scene.StartClear();
        while (scene.Playing()) scene.app.Step();
    }
    Bench::FrameAllocations allocations;
    for (auto _ : state) {
        if (!scene.Playing()) {
            state.PauseTiming();
            scene.StartClear();
            scene.app.Step();
            state.ResumeTiming();
        }
        allocations.Frame([&] { scene.app.Step(); });
    }
    allocations.Report(state);
    state.counters["particles_made"] = static_cast<double>(scene.burst->CreatedCount());
}
BENCHMARK(BM_BoardFrameDuringClear)->Repetitions(5)->ReportAggregatesOnly(true);

// A finished game's rain of 140 confetti over the still board: the heaviest particle load.
void BM_ConfettiFrame(benchmark::State& state) {
    ClearScene scene;
    for (int warm = 0; warm < 2; ++warm) {
        scene.burst->Confetti(140);
        while (!scene.burst->Live().empty()) scene.app.Step();
    }
    Bench::FrameAllocations allocations;
    for (auto _ : state) {
        if (scene.burst->Live().size() < 100) {
            state.PauseTiming();
            scene.burst->Clear();
            scene.burst->Confetti(140);
            state.ResumeTiming();
        }
        allocations.Frame([&] { scene.app.Step(); });
    }
    allocations.Report(state);
}
BENCHMARK(BM_ConfettiFrame)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace Rimefold
