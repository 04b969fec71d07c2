// rimefold in a web page: the game's scene on the SDL backend, one frame per
// animation frame of the browser while anything moves (none asked for while the
// screen rests), the player's data in the browser's storage.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <memory>
#include <string>
#include <utility>

#include "app/rimefold/injected_input.h"
#include "app/rimefold/lasting_storage.h"
#include "app/rimefold/program_options.h"
#include "app/rimefold/program_scene.h"
#include "app/rimefold/scene_probe.h"
#include "audio/haptics.h"
#include "backends/sdl/browser_vibrator.h"
#include "backends/sdl/sdl_backend.h"
#include "config/game_config.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/frame_requests.h"
#include "engine/time.h"
#include "engine/resources.h"
#include "loc/culture_samples.h"

namespace {

using namespace Rimefold;

// Where the page's data package puts the resources.
constexpr const char* ResourcesRoot = "/resources";

struct WebGame {
    explicit WebGame(const SdlWindowSettings& settings) : backend(settings), input(backend), engine(input) {}

    SdlBackend backend;
    InjectedInput input;
    Engine engine;
    double lastMilliseconds = 0;
    bool leaving = false;  // the browser is closing or reloading the page
    bool resting = false;  // the main loop is paused: no animation frames are asked for
    long restTimer = 0;    // the browser's timeout that ends the rest, or 0
};

WebGame* game = nullptr;

// clang-format off
// The page's size in CSS pixels and its safe-area insets, which the page's style
// sheet exposes as custom properties (env(safe-area-inset-*) has no script interface).
EM_JS(int, PageMetric, (int which), {
    const style = getComputedStyle(document.documentElement);
    const inset = name => parseFloat(style.getPropertyValue(name)) || 0;
    const ratio = window.devicePixelRatio || 1;
    switch (which) {
        case 0: return window.innerWidth;
        case 1: return window.innerHeight;
        case 2: return Math.round(inset("--safe-left") * ratio);
        case 3: return Math.round(inset("--safe-top") * ratio);
        case 4: return Math.round(inset("--safe-right") * ratio);
        default: return Math.round(inset("--safe-bottom") * ratio);
    }
});

// A page cannot close itself: after the game has saved, the player goes back to the page
// they came from, or, with none (an installed game), the game starts afresh.
EM_JS(void, LeavePage, (), {
    if (history.length > 1) history.back();
    else location.reload();
});

// A board on this machine named by the page's address ("?board=http://127.0.0.1:8787"), for
// trying the board from a browser; nothing else (a link could otherwise send the player's
// board id to any server). The address's length in bytes, 0 for none.
EM_JS(int, PageBoardAddress, (char* out, int size), {
    let url = null;
    try {
        url = new URL(new URLSearchParams(location.search).get("board") || "");
    } catch (e) {
        return 0;
    }
    if (url.protocol !== "http:" || (url.hostname !== "127.0.0.1" && url.hostname !== "localhost")) return 0;
    stringToUTF8(url.origin, out, size);
    return lengthBytesUTF8(url.origin);
});

EM_JS(void, TellPageStarted, (), {
    if (Module.onGameStarted) Module.onGameStarted();
});
// clang-format on

void EndRest() {
    if (game == nullptr || !game->resting) return;
    game->resting = false;
    if (game->restTimer != 0) emscripten_clear_timeout(game->restTimer);
    game->restTimer = 0;
    emscripten_resume_main_loop();
}

// Nothing moves: no animation frame until input, a wake or the time something asked for.
void RestIfStill() {
    if (FrameRequests::Moving() || FrameRequests::TakeWake()) return;
    game->resting = true;
    emscripten_pause_main_loop();
    const double wait = FrameRequests::NextAt() - Time::RealtimeSinceStartup();
    if (wait < 3600.0) {
        game->restTimer = emscripten_set_timeout(
            [](void*) {
                game->restTimer = 0;
                EndRest();
            },
            wait * 1000.0, nullptr);
    }
}

// A hidden page may be closed before another frame, and a closing one gets none: the game
// pauses, and so saves, inside the browser's event rather than at the next frame.
int WatchPage(void*, SDL_Event* event) {
    if (game == nullptr) return 0;
    // Any event, input or a wake (the backend's own event), ends a rest.
    EndRest();
    if (event->type == SDL_APP_TERMINATING) {
        game->leaving = true;
        game->engine.Pause();
    }
    if (event->type != SDL_WINDOWEVENT) return 0;
    if (event->window.event == SDL_WINDOWEVENT_HIDDEN) game->engine.Pause();
    if (event->window.event == SDL_WINDOWEVENT_SHOWN) game->engine.Resume();
    return 0;
}

void Frame() {
    const double now = emscripten_get_now();
    game->engine.Frame((now - game->lastMilliseconds) / 1000.0);
    game->lastMilliseconds = now;
    LastingStorage::AskOnceWorthKeeping();
    if (Application::QuitRequested()) {
        emscripten_cancel_main_loop();
        game->engine.Shutdown();
        // The player's own quit; a closing page quits too, and is left already.
        if (!game->leaving) LeavePage();
        return;
    }
    RestIfStill();
}

}  // namespace

extern "C" {

// For the page's test: the scene as JSON (scene_probe.h); valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* rimefold_describe_scene() {
    static std::string text;
    if (game == nullptr) return "{}";
    const ScreenMetrics metrics = game->backend.Metrics();
    text = DescribeScene(game->engine.GetScene(), metrics.width, metrics.height);
    return text.c_str();
}

// For the page's test: the culture samples (loc/culture_samples.h) as this build formats them.
EMSCRIPTEN_KEEPALIVE const char* rimefold_culture_samples() {
    static const std::string text = CultureSamples();
    return text.c_str();
}

}  // extern "C"

int main() {
    Resources::SetRoot(ResourcesRoot);
    SdlWindowSettings settings;
    settings.width = PageMetric(0);
    settings.height = PageMetric(1);
    settings.safeInsets = {PageMetric(2), PageMetric(3), PageMetric(4), PageMetric(5)};
    game = new WebGame(settings);
    if (!game->backend.Ok()) return 1;

    ProgramOptions options;
    char board[64] = {};
    if (const int length = PageBoardAddress(board, sizeof board);
        length > 0 && length < static_cast<int>(sizeof board)) {
        GameConfig config = GameConfig::I();
        config.boardAddress = board;
        GameConfig::Use(std::move(config));
    }
    BuildProgramScene(game->engine.GetScene(), options, [](const InputEvent& e) { game->input.Queue(e); });
    // In place of the platform default that the scene was built with: phones' browsers vibrate.
    Haptics::UseVibrators([] { return BrowserVibrator::Open(); });
    game->lastMilliseconds = emscripten_get_now();
    SDL_AddEventWatch(WatchPage, nullptr);
    TellPageStarted();
    // 0: at the browser's own frame rate; main returns and the page keeps the game running.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
