/*
 * Opens an SDL window part by part, then passes input from SDL's event queue to the engine and
 * scenes to the drawer. step_ holds the next part to open; each part builds on the ones before,
 * and a failed window or renderer jumps straight to Done with renderer_ still null, which is how
 * Ok() tells failure. Positions leave here in renderer pixels with y counted up from the bottom,
 * while SDL counts down from the top. WaitForInput and Wake work as a pair: the wait ends on an
 * event, and Wake pushes one that PollInput later drops.
 */
#include "backends/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

#include "backends/sdl/sdl_drawer.h"
#include "backends/sdl/sdl_file_reader.h"
#include "platform/log.h"
#include "platform/system_clipboard.h"
#include "platform/resource_folder.h"

namespace Rimefold {

// The loop ends after at most four calls, since each one moves step_ on or to Done. The delegated
// constructor has finished by then, so the destructor still cleans up if a step throws.
SdlBackend::SdlBackend(const SdlWindowSettings& settings) : SdlBackend(settings, InSteps{}) {
    while (!OpenNext()) {
    }
}

SdlBackend::SdlBackend(const SdlWindowSettings& settings, InSteps)
    : library_(SDL_INIT_VIDEO | SDL_INIT_EVENTS), settings_(settings) {}

// Opens one part per call. A failed window returns true on the very first call, so callers must
// ask Ok() afterwards; calls after Done change nothing.
bool SdlBackend::OpenNext() {
    switch (step_) {
        case Step::Window: step_ = OpenWindow() ? Step::Renderer : Step::Done; break;
        case Step::Renderer: step_ = OpenRenderer() ? Step::Drawer : Step::Done; break;
        case Step::Drawer:
            OpenDrawer();
            step_ = Step::Sound;
            break;
        // Sound cannot fail the opening: step_ goes to Done whether or not a device was found.
        // SDL_RegisterEvents gives the highest uint32_t when no event types are left, which Wake
        // checks for.
        case Step::Sound:
            audio_ = std::make_unique<SdlAudioDevice>();
            wakeEvent_ = SDL_RegisterEvents(1);
            step_ = Step::Done;
            break;
        case Step::Done: break;
    }
    return step_ == Step::Done;
}

bool SdlBackend::OpenWindow() {
    if (!library_.Ok()) return false;
    ResourceFolder::SetFileReader(ReadFileWithSdl);
    // Phones: portrait only, and the system back button arrives as a key instead of closing the app.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#if defined(__EMSCRIPTEN__)
    // A browser's renderer is always WebGL's: a window made for it at once is not made
    // again inside SDL_CreateRenderer.
    flags |= SDL_WINDOW_OPENGL;
#endif
    // A width or height of zero or less in the settings becomes 1.
    window_ = SDL_CreateWindow(settings_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, settings_.width), std::max(1, settings_.height), flags);
    if (!window_) Log::Error(std::string("[Engine] no window: ") + SDL_GetError());
    return window_ != nullptr;
}

bool SdlBackend::OpenRenderer() {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated renderer, the software one is tried before giving up; it is asked for
    // without vsync.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Log::Error(std::string("[Engine] no renderer: ") + SDL_GetError());
        return false;
    }
    // SDL's default for fills and lines is no blending, which would paint translucent colours as
    // opaque. Textures carry their own blend mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    Log::Info(std::string("[Engine] drawing with ") + (info.name ? info.name : "?") + " at " + std::to_string(pw) +
              "x" + std::to_string(ph) + " pixels");
    return true;
}

void SdlBackend::OpenDrawer() {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    drawer_ = std::make_unique<SdlDrawer>(renderer_, (info.flags & SDL_RENDERER_SOFTWARE) != 0);
    // A picture made inside a frame would stall it for as long as it takes.
    drawer_->RasteriseInBackground(true);
}

// Does nothing before the drawer step, and the folder is not remembered for later, so call it once
// that step has run. The same holds for MakePicturesApart.
void SdlBackend::UsePictureCache(const std::filesystem::path& folder) {
    if (drawer_) drawer_->UsePictureCache(folder);
}

void SdlBackend::MakePicturesApart() {
    if (drawer_) drawer_->MakePicturesApart();
}

bool SdlBackend::MakeQueuedPicture() { return drawer_ && drawer_->MakeQueuedPicture(); }

// The order matters: the drawer was built on the renderer and goes before it, and the renderer
// belongs to the window and goes before that. library_ is the first member declared, so it is
// destroyed last, after this body.
SdlBackend::~SdlBackend() {
    audio_.reset();
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

// Before there is a renderer, the defaults of ScreenMetrics are returned.
ScreenMetrics SdlBackend::Metrics() const {
    ScreenMetrics m;
    if (!renderer_) return m;
    SDL_GetRendererOutputSize(renderer_, &m.width, &m.height);
    const SafeInsets& in = settings_.safeInsets;
    // The display's density is per window point (160 when it cannot tell, as in a browser);
    // a high-density screen puts more pixels in each point.
    float ddpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) m.dpi = ddpi;
    int points = 0;
    SDL_GetWindowSize(window_, &points, nullptr);
    // With 1080 pixels across 540 points, 160 dpi becomes 320. A window reported as 0 points wide
    // is left out, as it would divide by zero.
    if (points > 0 && m.width > points) m.dpi *= static_cast<float>(m.width) / static_cast<float>(points);
    // The origin is at the bottom left, so the bottom inset gives y: 1080x1920 with top 80 and
    // bottom 40 yields 0, 40, 1080, 1800. Insets larger than the screen give a size of 0, not a
    // negative one.
    m.safeArea = {static_cast<float>(in.left), static_cast<float>(in.bottom),
                  static_cast<float>(std::max(0, m.width - in.left - in.right)),
                  static_cast<float>(std::max(0, m.height - in.top - in.bottom))};
    return m;
}

// With a 540x960 window on 1080x1920 pixels, the point (100, 200) becomes (200, 1920 - 400) =
// (200, 1520). The lower limit of 1 keeps a window of no size from dividing by zero.
Vec2 SdlBackend::WindowToScreen(float x, float y) const {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    const float sx = static_cast<float>(pw) / static_cast<float>(std::max(1, ww));
    const float sy = static_cast<float>(ph) / static_cast<float>(std::max(1, wh));
    return {x * sx, static_cast<float>(ph) - y * sy};
}

// Rounds up to whole milliseconds: 0.4 ms left waits 1 ms, where rounding down would return at
// once and make a looping caller spin. One wait lasts at most an hour, which also keeps the count
// within an int, so this can return before `until` with no event and callers must look at the time
// again.
void SdlBackend::WaitForInput(std::chrono::steady_clock::time_point until) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
    if (left <= 0) return;
    // Leaves the event in the queue: the next frame takes it.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<int64_t>(left, 60 * 60 * 1000)));
}

// SDL_PushEvent may be called from any thread, so another thread can end a wait. Until the sound
// step has registered the type, wakeEvent_ is 0 and this does nothing.
void SdlBackend::Wake() {
    if (wakeEvent_ == 0 || wakeEvent_ == static_cast<uint32_t>(-1)) return;
    SDL_Event e{};
    e.type = wakeEvent_;
    SDL_PushEvent(&e);
}

// Appends to `events` without clearing it, and empties SDL's queue. Event types without a case,
// our wake event among them, are dropped.
void SdlBackend::PollInput(std::vector<InputEvent>& events) {
    SDL_Event e;
    int pw = 1, ph = 1;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    // SDL gives finger positions as fractions of the window, not points, so they scale by the
    // pixel size directly: (0.25, 0.25) on 1080x1920 becomes (270, 1440).
    const auto finger = [&](const SDL_TouchFingerEvent& f) {
        return Vec2{f.x * static_cast<float>(pw), static_cast<float>(ph) - f.y * static_cast<float>(ph)};
    };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING: events.push_back({InputEventKind::Quit, {}, 0}); break;
            case SDL_APP_WILLENTERBACKGROUND: events.push_back({InputEventKind::Pause, {}, 0}); break;
            case SDL_APP_DIDENTERFOREGROUND: events.push_back({InputEventKind::Resume, {}, 0}); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) events.push_back({InputEventKind::Pause, {}, 0});
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) events.push_back({InputEventKind::Resume, {}, 0});
                break;
            case SDL_KEYDOWN:
                // Key repeats are skipped, so holding the key down goes back once.
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
                    events.push_back({InputEventKind::Back, {}, 0});
                }
                break;
            // Touches also arrive as synthetic mouse events; those are skipped.
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    events.push_back({InputEventKind::PointerDown, WindowToScreen(e.button.x, e.button.y), 0});
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    events.push_back({InputEventKind::PointerUp, WindowToScreen(e.button.x, e.button.y), 0});
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    events.push_back({InputEventKind::PointerMove, WindowToScreen(e.motion.x, e.motion.y), 0});
                }
                break;
            // The mouse is pointer 0, so fingers are shifted by one: fingerId 0 becomes pointer 1.
            // Down, move and up must use the same shift, or a touch would not match its own
            // release.
            case SDL_FINGERDOWN:
                events.push_back(
                    {InputEventKind::PointerDown, finger(e.tfinger), static_cast<int>(e.tfinger.fingerId) + 1});
                break;
            case SDL_FINGERMOTION:
                events.push_back(
                    {InputEventKind::PointerMove, finger(e.tfinger), static_cast<int>(e.tfinger.fingerId) + 1});
                break;
            case SDL_FINGERUP:
                events.push_back(
                    {InputEventKind::PointerUp, finger(e.tfinger), static_cast<int>(e.tfinger.fingerId) + 1});
                break;
            default: break;
        }
    }
}

// Presenting may block until the display's next refresh when the renderer has vsync, which then
// paces the caller.
void SdlBackend::Draw(const Scene& scene) {
    if (!drawer_) return;
    drawer_->Draw(scene, settings_.background);
    SDL_RenderPresent(renderer_);
}

bool SdlBackend::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning(std::string("[Engine] could not open a link: ") + SDL_GetError());
    return false;
}

bool SdlBackend::SetClipboardText(const std::string& text) {
    // Runs first and in every case, so both ways of copying are tried; either one succeeding is
    // enough. The warning carries only SDL's reason.
    const bool system = SystemClipboard::AlsoCopy(text);
    if (SDL_SetClipboardText(text.c_str()) == 0 || system) return true;
    Log::Warning(std::string("[Engine] could not copy to the clipboard: ") + SDL_GetError());
    return false;
}

std::string SdlBackend::ClipboardText() {
    char* text = SDL_GetClipboardText();  // SDL's copy, an empty one on failure
    if (text == nullptr) return {};
    std::string copy(text);
    // The buffer is SDL's allocation and must go back through SDL_free, after its text has been
    // copied.
    SDL_free(text);
    return copy;
}

}  // namespace Rimefold
