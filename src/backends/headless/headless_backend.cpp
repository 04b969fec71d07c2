#include "backends/headless/headless_backend.h"

#include "backends/sdl/sdl_drawer.h"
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
    if (!frame_) frame_ = std::make_unique<SoftwareFrame>(metrics_.width, metrics_.height);
}

Color HeadlessBackend::PixelAt(int x, int y) const { return frame_ ? frame_->PixelAt(x, y) : Color{0, 0, 0, 1}; }

bool HeadlessBackend::SavePng(const std::string& path) const { return frame_ && frame_->SavePng(path); }

size_t HeadlessBackend::CachedTextCount() const {
    return frame_ && frame_->Drawer() ? frame_->Drawer()->CachedTextCount() : 0;
}

void HeadlessBackend::PollInput(std::vector<InputEvent>& events) {
    events.insert(events.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

void HeadlessBackend::Draw(const Scene& scene) {
    if (frame_) frame_->Draw(scene, background_);
}

bool HeadlessBackend::OpenUrl(const std::string& url) {
    openedUrls_.push_back(url);
    return true;
}

bool HeadlessBackend::Vibrate(int, float) {
    ++vibrations_;
    return true;
}

}  // namespace Rimefold
