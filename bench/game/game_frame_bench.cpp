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

#include <string>

#include "backends/headless/headless_app.h"
#include "config/session_state_json.h"
#include "core/session_state.h"
#include "data/save_manager.h"
#include "engine/label.h"
#include "engine/node.h"
#include "game/game_screen.h"
#include "platform/log.h"
#include "support/allocation_counter.h"
#include "testing/interface_harness.h"
#include "ui/ui_manager.h"
#include "views/board_view.h"
#include "views/ui_burst.h"

namespace Rimefold {
namespace {

// Row 0 and column 0 wait for a dot at the top-left corner; the rest stays.
std::string SavedGame() {
    Core::SessionState s;
    s.layout = ".1234512" "2......." "3......." "4......." "5......." "1......." "2......." "3.....45";
    s.score = 1180;
    s.chain = 1;
    s.moves = 12;
    s.rng = "987654321";
    s.tray = {Core::PieceState{"dot-0", 2}, Core::PieceState{"trio-0", 3}, Core::PieceState{"cube-0", 4}};
    return SessionStateToJson(s);
}

struct GameScene {
    InterfaceHarness harness{"bench_game", {}, [](LogLevel, std::string_view) {}};
    HeadlessApp* app = nullptr;
    GameScreen* game = nullptr;
    std::string saved = SavedGame();

    GameScene() {
        harness.OpenStarted(1080, 1920);
        app = harness.app.get();
        app->RunFor(0.5f);
        game = harness.scene.ui->Screen<GameScreen>();
    }

    bool Playing() const {
        return game->board->ActiveEffectCount() > 0 || !game->burst->Live().empty() ||
               game->cheerLabel->GetNode()->ActiveSelf() || game->pointsLabel->GetNode()->ActiveSelf();
    }
    void StartClear() {
        SaveManager::Data()->savedClassic = saved;
        game->PlayClassic(true);
        app->RunFor(0.5f);  // the new tray has risen into its slots
        game->OnDropped(0, 0, 0);
        SaveManager::Save();
    }
};

void BM_GameFrameDuringClear(benchmark::State& state) {
    GameScene g;
    // Two full clears first, so that every pool is warm.
    for (int warm = 0; warm < 2; ++warm) {
        g.StartClear();
        while (g.Playing()) g.app->Step();
    }
    Bench::FrameAllocations allocations;
    for (auto _ : state) {
        if (!g.Playing()) {
            state.PauseTiming();
            g.StartClear();
            state.ResumeTiming();
        }
        allocations.Frame([&] { g.app->Step(); });
    }
    allocations.Report(state);
    state.counters["particles_made"] = static_cast<double>(g.game->burst->CreatedCount());
}
BENCHMARK(BM_GameFrameDuringClear)->Repetitions(5)->ReportAggregatesOnly(true);

// The drop itself: the move, its sounds, labels, tweens, statistics and the
// stored game, as the screen handles it in the frame of the release.
void BM_DropThatClears(benchmark::State& state) {
    GameScene g;
    for (auto _ : state) {
        state.PauseTiming();
        SaveManager::Data()->savedClassic = g.saved;
        g.game->PlayClassic(true);
        g.app->RunFor(0.5f);
        state.ResumeTiming();
        g.game->OnDropped(0, 0, 0);
    }
}
BENCHMARK(BM_DropThatClears)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace Rimefold
