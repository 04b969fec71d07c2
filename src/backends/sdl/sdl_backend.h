// SdlBackend: the game's window. Draws with the window's SDL_Renderer, takes
// the pointer from the mouse and the first finger, Escape (or the system back
// key) as back, plays sound through an SDL audio device and opens links with
// SDL_OpenURL. Vibration has its own interface (sdl_vibrator.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "backends/sdl/sdl_audio_device.h"
#include "backends/sdl/sdl_library.h"
#include "engine/backend.h"
#include "engine/color.h"

struct SDL_Window;
struct SDL_Renderer;

namespace Rimefold {

class SdlDrawer;

// Insets in pixels from each edge that the safe area leaves out.
struct SafeInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct SdlWindowSettings {
    std::string title = "Rimefold";
    int width = 540;   // window points; high-DPI screens get more pixels
    int height = 960;
    SafeInsets safeInsets;  // simulated notch and bars, for trying layouts on a desktop
    Color background = Color::FromRgb8(18, 32, 52);
};

class SdlBackend final : public Backend {
public:
    // Opens the window, its renderer, the fonts and the sound at once.
    explicit SdlBackend(const SdlWindowSettings& settings);
    // Opens nothing yet: each OpenNext() opens one of those parts, so a browser page is
    // never frozen for all of them together (each takes tens of ms on a slow phone).
    struct InSteps {};
    SdlBackend(const SdlWindowSettings& settings, InSteps);
    ~SdlBackend() override;

    // Opens the next part; true once all are open or one failed (then Ok() is false).
    bool OpenNext();
    // False when no window could be made (logged), or while it is still being opened;
    // the program should stop.
    bool Ok() const { return renderer_ != nullptr && step_ == Step::Done; }

    ScreenMetrics Metrics() const override;
    void PollInput(std::vector<InputEvent>& events) override;
    void Draw(const Scene& scene) override;
    void WaitForInput(std::chrono::steady_clock::time_point until) override;
    void Wake() override;
    bool OpenUrl(const std::string& url) override;
    bool SetClipboardText(const std::string& text) override;
    std::string ClipboardText() override;

    // Keeps rasterised pictures in `folder` across runs (see SpriteTextures).
    void UsePictureCache(const std::filesystem::path& folder);
    // Without a worker thread, pictures are then made only by MakeQueuedPicture() (see SpriteTextures).
    void MakePicturesApart();
    bool MakeQueuedPicture();

private:
    enum class Step { Window, Renderer, Drawer, Sound, Done };

    bool OpenWindow();
    bool OpenRenderer();
    void OpenDrawer();
    Vec2 WindowToScreen(float x, float y) const;

    SdlLibrary library_;
    SdlWindowSettings settings_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDrawer> drawer_;
    std::unique_ptr<SdlAudioDevice> audio_;
    uint32_t wakeEvent_ = 0;  // an event type of our own that only ends a wait
    Step step_ = Step::Window;
};

}  // namespace Rimefold
