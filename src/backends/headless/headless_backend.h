// HeadlessBackend: a backend with no window, for tests, tools and soak runs.
//
// The screen size, safe area and input are whatever the caller sets; links
// and vibrations are recorded instead of performed. With drawing enabled,
// each frame is drawn into memory by SDL's software renderer (no display
// needed) and can be read back or saved as PNG.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/color.h"

namespace Rimefold {

class SoftwareFrame;

class HeadlessBackend final : public Backend {
public:
    HeadlessBackend(int width = 540, int height = 960);
    ~HeadlessBackend() override;

    // An empty safe area means the whole screen.
    void SetScreen(int width, int height, Rect safeArea = {});
    void Queue(InputEvent event) { queued_.push_back(event); }

    // Draw every frame into memory from now on (off by default: layout-only runs stay fast).
    void EnableDrawing(Color background = Color::FromRgb8(18, 32, 52));
    // Drawing that prepares everything (pictures, text, geometry) but fills no
    // pixels: frames cost what they cost a phone's CPU (benchmarks).
    void EnableDrawingWithoutPixels();
    // With drawing: rasterised pictures kept in `folder` across runs, and made
    // by a background worker instead of inside the frame (see SpriteTextures).
    void UsePictureCache(const std::filesystem::path& folder);
    void RasteriseInBackground(bool on);
    // While on, frames are not drawn and the last drawn one stays: a test that
    // reads only a few frames draws only those.
    void PauseDrawing(bool on) { drawingPaused_ = on; }
    // The last drawn frame; black before any frame or without drawing.
    Color PixelAt(int x, int y) const;
    bool SavePng(const std::string& path) const;
    // Text textures the drawer holds (0 without drawing): lets tests see that animations do not pile them up.
    size_t CachedTextCount() const;
    // Faces at a size held for drawing glyphs, each with its atlas.
    size_t GlyphStrikeCount() const;
    size_t SpriteTextureCount() const;

    // Mix the engine's audio every frame, as much as the frame's real time
    // covers, into a buffer a test can read (stereo interleaved, 48 kHz), so
    // sources advance and finish with game time. Keeps the last 10 seconds.
    void EnableAudio();
    const std::vector<float>& MixedAudio() const { return audio_; }

    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

    ScreenMetrics Metrics() const override { return metrics_; }
    void PollInput(std::vector<InputEvent>& events) override;
    void Draw(const Scene& scene) override;
    void WaitForInput(std::chrono::steady_clock::time_point until) override;
    void Wake() override;
    bool OpenUrl(const std::string& url) override;
    // A clipboard of its own, so tests can paste and read what was copied.
    bool SetClipboardText(const std::string& text) override {
        clipboard_ = text;
        return true;
    }
    std::string ClipboardText() override { return clipboard_; }

private:
    ScreenMetrics metrics_;
    std::vector<InputEvent> queued_;
    std::mutex wakeMutex_;
    std::condition_variable wakeSignal_;
    bool woken_ = false;
    std::unique_ptr<SoftwareFrame> frame_;
    bool drawingPaused_ = false;
    Color background_;
    bool audioEnabled_ = false;
    double audioDebt_ = 0.0;  // frames owed from fractions of earlier frames
    std::vector<float> audio_;
    std::vector<std::string> openedUrls_;
    std::string clipboard_;
};

}  // namespace Rimefold
