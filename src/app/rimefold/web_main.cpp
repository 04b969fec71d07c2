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
#include "loc/loc.h"

namespace {

using namespace Rimefold;

// Where the page's data package puts the resources.
constexpr const char* ResourcesRoot = "/resources";

struct WebGame {
    explicit WebGame(const SdlWindowSettings& settings) : backend(settings, SdlBackend::InSteps{}) {}

    SdlBackend backend;
    std::unique_ptr<InjectedInput> input;           // once the backend is open
    std::unique_ptr<Engine> engine;                 // once the backend is open
    std::unique_ptr<ProgramSceneBuilder> building;  // until the scene is whole
    double lastMilliseconds = 0;
    bool leaving = false;  // the browser is closing or reloading the page
    bool resting = false;  // the main loop is paused: no animation frames are asked for
    bool woken = false;    // the behaviours are created
    bool started = false;  // the start's steps are done: frames run
    bool shown = false;    // the game's first frame is drawn
    long restTimer = 0;    // the browser's timeout that ends the rest, or 0
    long pictureTimer = 0;  // the browser's timeout that makes the next queued picture, or 0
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

EM_JS(void, TellPageFailed, (const char* what), {
    if (Module.onAbort) Module.onAbort(UTF8ToString(what));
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
        game->engine->Pause();
    }
    if (event->type != SDL_WINDOWEVENT) return 0;
    if (event->window.event == SDL_WINDOWEVENT_HIDDEN) game->engine->Pause();
    if (event->window.event == SDL_WINDOWEVENT_SHOWN) game->engine->Resume();
    return 0;
}

void UseBoardOfPage() {
    char board[64] = {};
    if (const int length = PageBoardAddress(board, sizeof board);
        length > 0 && length < static_cast<int>(sizeof board)) {
        GameConfig config = GameConfig::I();
        config.boardAddress = board;
        GameConfig::Use(std::move(config));
    }
}

// One part of the start per animation frame (the window, its renderer, the fonts, the
// sound, the scene's parts, the behaviours' creation): together they take half a second on
// a slow phone, which would freeze the page and its loading bar in one piece.
void StartNext() {
    if (!game->engine) {
        if (!game->backend.OpenNext()) return;
        if (!game->backend.Ok()) {
            emscripten_cancel_main_loop();
            TellPageFailed("no window to draw in");
            return;
        }
        game->backend.MakePicturesApart();
        game->input = std::make_unique<InjectedInput>(game->backend);
        game->engine = std::make_unique<Engine>(*game->input);
        UseBoardOfPage();
        game->building = std::make_unique<ProgramSceneBuilder>(game->engine->GetScene(), ProgramOptions{},
                                                               [](const InputEvent& e) { game->input->Queue(e); });
        return;
    }
    if (game->building) {
        if (game->building->BuildNext()) game->building.reset();
        return;
    }
    if (!game->woken) {
        // In place of the platform default that the scene was built with: phones' browsers vibrate.
        Haptics::UseVibrators([] { return BrowserVibrator::Open(); });
        // Every behaviour's creation (the player's record read, and on a first visit written)
        // in a step of its own instead of in the first frame.
        game->engine->GetScene().Wake();
        SDL_AddEventWatch(WatchPage, nullptr);
        game->woken = true;
        return;
    }
    // The browser makes its first number format slowly (tens of ms on a slow phone): here,
    // rather than in the frame that first shows a number (the home screen's coins).
    Loc::Number(0);
    game->lastMilliseconds = emscripten_get_now();
    game->started = true;
}

// A queued picture is made in a task of its own after the frame, not inside it; the next
// frame shows it (frames go on while one is on its way).
void MakePictureAfterFrame() {
    if (game->pictureTimer != 0) return;
    game->pictureTimer = emscripten_set_timeout(
        [](void*) {
            game->pictureTimer = 0;
            game->backend.MakeQueuedPicture();
        },
        0, nullptr);
}

void Frame() {
    if (!game->started) {
        StartNext();
        return;
    }
    const double now = emscripten_get_now();
    game->engine->Frame((now - game->lastMilliseconds) / 1000.0);
    game->lastMilliseconds = now;
    // The game's own loading screen is drawn: the page's may go.
    if (!game->shown) {
        game->shown = true;
        TellPageStarted();
    }
    MakePictureAfterFrame();
    LastingStorage::AskOnceWorthKeeping();
    if (Application::QuitRequested()) {
        emscripten_cancel_main_loop();
        game->engine->Shutdown();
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
    if (game == nullptr || !game->started) return "{}";
    const ScreenMetrics metrics = game->backend.Metrics();
    text = DescribeScene(game->engine->GetScene(), metrics.width, metrics.height);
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
    // 0: at the browser's own frame rate; main returns and the page keeps the game running.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
