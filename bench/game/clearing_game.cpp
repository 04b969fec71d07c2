/*
 * Replays one prepared move over and over, so that frames can be measured while a clear is
 * showing. The constructor opens the interface through the harness and keeps plain pointers to the
 * app and the game screen, which are usable only as long as the harness lives. Each round puts the
 * same saved text back, resumes it and drops the first piece, so every clear starts from the same
 * position.
 */
#include "clearing_game.h"

#include "backends/headless/headless_app.h"
#include "config/session_state_json.h"
#include "core/session_state.h"
#include "data/save_manager.h"
#include "engine/label.h"
#include "engine/node.h"
#include "game/game_screen.h"
#include "platform/log.h"
#include "ui/ui_manager.h"
#include "views/board_view.h"
#include "views/ui_burst.h"

namespace Rimefold {
namespace {

// Row 0 and column 0 wait for a dot at the top-left corner; the rest stays.
std::string SavedGame() {
    Core::SessionState s;
    s.layout =
        ".1234512"
        "2......."
        "3......."
        "4......."
        "5......."
        "1......."
        "2......."
        "3.....45";
    s.score = 1180;
    s.chain = 1;
    s.moves = 12;
    s.rng = "987654321";
    // The dot must stay first: StartClear drops slot 0.
    s.tray = {Core::PieceState{"dot-0", 2}, Core::PieceState{"trio-0", 3}, Core::PieceState{"cube-0", 4}};
    return SessionStateToJson(s);
}

}  // namespace

ClearingGame::ClearingGame(std::string_view name, bool drawing)
    : harness(name, {}, [](LogLevel, std::string_view) {}), saved(SavedGame()) {
    harness.OpenStarted(1080, 1920);
    app = harness.app.get();
    if (drawing) app->Backend().EnableDrawing();
    app->RunFor(0.5f);
    game = harness.scene.ui->Screen<GameScreen>();
}

void ClearingGame::Resume() {
    SaveManager::Data()->savedClassic = saved;
    game->PlayClassic(true);
    app->RunFor(0.5f);
}

void ClearingGame::StartClear() {
    Resume();
    game->OnDropped(0, 0, 0);
    SaveManager::Save();
}

bool ClearingGame::Clearing() const {
    return game->board->ActiveEffectCount() > 0 || !game->burst->Live().empty() ||
           game->cheerLabel->GetNode()->ActiveSelf() || game->pointsLabel->GetNode()->ActiveSelf();
}

void ClearingGame::WarmUp() {
    for (int warm = 0; warm < 2; ++warm) {
        StartClear();
        while (Clearing()) app->Step();
    }
}

// Does nothing while a clear still shows. Resuming steps half a second of frames, hence the paused
// timer. Call it only inside the benchmark loop, where the timer is running.
void ClearingGame::KeepClearing(benchmark::State& state) {
    if (Clearing()) return;
    state.PauseTiming();
    StartClear();
    state.ResumeTiming();
}

}  // namespace Rimefold
