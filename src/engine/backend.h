// Backend: what the engine needs from the platform, one implementation per
// platform (backends/sdl for the game, backends/headless for tests and tools).
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/input.h"

namespace Rimefold {

class Scene;

struct ScreenMetrics {
    int width = 540;
    int height = 960;
    Rect safeArea{0, 0, 540, 960};  // screen points, y up; an empty one means the whole screen
    float dpi = 160.0f;             // pixels per inch of the drawable area (160 when unknown)
};

class Backend {
public:
    virtual ~Backend() = default;

    // The drawable size in pixels and the safe area, as of now.
    virtual ScreenMetrics Metrics() const = 0;
    // Appends the input that arrived since the last call. `events` is cleared
    // by the engine and reused, so a steady frame does not allocate.
    virtual void PollInput(std::vector<InputEvent>& events) = 0;
    // Draws the laid-out scene and presents it.
    virtual void Draw(const Scene& scene) = 0;
    // The frame loop's rest while nothing moves: returns once input is waiting,
    // Wake() was called (from any thread) or `until` has come.
    virtual void WaitForInput(std::chrono::steady_clock::time_point until) = 0;
    virtual void Wake() = 0;

    virtual bool OpenUrl(const std::string& url) = 0;
    // The system clipboard's text: true when the platform took it; empty when it holds none.
    virtual bool SetClipboardText(const std::string& text) = 0;
    virtual std::string ClipboardText() = 0;
};

}  // namespace Rimefold
