/*
 * Gives the engine a screen, input, drawing and sound that exist only in memory. Queued events go
 * to the engine in one PollInput; Draw then renders the scene if a SoftwareFrame exists and mixes
 * the audio that the frame's time covers. The picture settings and texture counts work through
 * that frame, so drawing has to be enabled before they have any effect. The mutex guards only
 * woken_, which carries a Wake to WaitForInput.
 */
#include "backends/headless/headless_backend.h"

#include <algorithm>

#include "backends/sdl/sdl_drawer.h"
#include "engine/audio_clip.h"
#include "engine/audio_mixer.h"
#include "engine/time.h"
#include "backends/sdl/software_frame.h"

namespace Rimefold {

HeadlessBackend::HeadlessBackend(int width, int height) {
    SetScreen(width, height);
    queued_.reserve(64);
}

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::SetScreen(int width, int height, Rect safeArea) {
    metrics_.width = width;
    metrics_.height = height;
    if (safeArea.width <= 0 || safeArea.height <= 0) safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    metrics_.safeArea = safeArea;
    if (frame_) frame_->Resize(width, height);
}

void HeadlessBackend::EnableDrawing(Color background) {
    background_ = background;
    // A second call changes the background but keeps the frame and what it has cached.
    if (!frame_) frame_ = std::make_unique<SoftwareFrame>(metrics_.width, metrics_.height);
}

void HeadlessBackend::EnableDrawingWithoutPixels() {
    EnableDrawing();
    frame_->SetFillPixels(false);
}

void HeadlessBackend::UsePictureCache(const std::filesystem::path& folder) {
    if (frame_) frame_->UsePictureCache(folder);
}

void HeadlessBackend::RasteriseInBackground(bool on) {
    if (frame_) frame_->RasteriseInBackground(on);
}

Color HeadlessBackend::PixelAt(int x, int y) const { return frame_ ? frame_->PixelAt(x, y) : Color{0, 0, 0, 1}; }

bool HeadlessBackend::SavePng(const std::string& path) const { return frame_ && frame_->SavePng(path); }

size_t HeadlessBackend::SpriteTextureCount() const {
    return frame_ && frame_->Drawer() ? frame_->Drawer()->SpriteTextureCount() : 0;
}

size_t HeadlessBackend::CachedTextCount() const {
    return frame_ && frame_->Drawer() ? frame_->Drawer()->CachedTextCount() : 0;
}

size_t HeadlessBackend::GlyphStrikeCount() const {
    return frame_ && frame_->Drawer() ? frame_->Drawer()->GlyphStrikeCount() : 0;
}

void HeadlessBackend::PollInput(std::vector<InputEvent>& events) {
    events.insert(events.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

void HeadlessBackend::WaitForInput(std::chrono::steady_clock::time_point until) {
    // Input is queued by the caller's own thread, between frames: waiting cannot make more of it.
    if (!queued_.empty()) return;
    std::unique_lock lock(wakeMutex_);
    // The flag keeps a Wake that came before the wait, which then returns at once; several wakes
    // before it count as one.
    wakeSignal_.wait_until(lock, until, [this] { return woken_; });
    woken_ = false;
}

void HeadlessBackend::Wake() {
    {
        const std::lock_guard lock(wakeMutex_);
        woken_ = true;
    }
    wakeSignal_.notify_one();
}

namespace {
constexpr size_t KeptAudioFrames = 10 * AudioClip::SampleRate;
}

void HeadlessBackend::EnableAudio() {
    audioEnabled_ = true;
    audio_.reserve(KeptAudioFrames * 2 + 8192);
}

void HeadlessBackend::Draw(const Scene& scene) {
    if (frame_ && !drawingPaused_) frame_->Draw(scene, background_);
    // Sound goes on while drawing is paused, so sources still advance with game time.
    if (!audioEnabled_) return;
    // At 48 kHz a frame of 1/60 s owes 800 audio frames; one of 1/144 s owes 333.3, so 333 are
    // mixed and the third stays owed.
    audioDebt_ += static_cast<double>(Time::UnscaledDeltaTime()) * AudioClip::SampleRate;
    const size_t frames = static_cast<size_t>(audioDebt_);
    audioDebt_ -= static_cast<double>(frames);
    if (frames == 0) return;
    if (audio_.size() + frames * 2 > KeptAudioFrames * 2) {
        // Counted in floats: with the buffer full, 800 new frames drop the oldest 1600, whole
        // stereo pairs, so left and right stay in place.
        const size_t drop = std::min(audio_.size(), audio_.size() + frames * 2 - KeptAudioFrames * 2);
        audio_.erase(audio_.begin(), audio_.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    const size_t at = audio_.size();
    audio_.resize(at + frames * 2);
    AudioMixer::Main().Mix(audio_.data() + at, frames);
}

bool HeadlessBackend::OpenUrl(const std::string& url) {
    openedUrls_.push_back(url);
    return true;
}

}  // namespace Rimefold
