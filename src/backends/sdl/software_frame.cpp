/*
 * Holds a surface, the software renderer that draws into it and a drawer on top, built together by
 * Create and taken down by Destroy. A change of size or of pixel filling rebuilds all three, so
 * the settings are kept here and handed to each new drawer. Draw fills the surface, which PixelAt
 * and SavePng then read directly.
 */
#include "backends/sdl/software_frame.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "backends/sdl/sdl_drawer.h"
#include "platform/log.h"

namespace Rimefold {

SoftwareFrame::SoftwareFrame(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) { Create(); }

SoftwareFrame::~SoftwareFrame() { Destroy(); }

// Expects the pointers to be null, as Destroy leaves them. If the renderer cannot be made, drawer_
// stays null and Draw does nothing.
void SoftwareFrame::Create() {
    // Without filling, no frame of pixels is kept either (a phone's lies with its GPU).
    surface_ = fillPixels_ ? SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32)
                           : SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::Error(std::string("[Engine] software renderer unavailable: ") + SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    drawer_ = std::make_unique<SdlDrawer>(renderer_, true);
    drawer_->SetFillPixels(fillPixels_);
    if (!pictureCache_.empty()) drawer_->UsePictureCache(pictureCache_);
    drawer_->RasteriseInBackground(rasteriseInBackground_);
}

void SoftwareFrame::Destroy() {
    // The drawer's textures belong to the renderer, and the renderer draws into the surface, so
    // they go in that order.
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

void SoftwareFrame::Resize(int width, int height) {
    // Clamped before comparing, so that asking a 1x1 frame for 0x0 changes nothing and keeps its
    // textures.
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == width_ && height == height_) return;
    Destroy();
    width_ = width;
    height_ = height;
    Create();
}

void SoftwareFrame::SetFillPixels(bool fill) {
    if (fill == fillPixels_) return;
    fillPixels_ = fill;
    Destroy();
    Create();
}

void SoftwareFrame::UsePictureCache(const std::filesystem::path& folder) {
    pictureCache_ = folder;
    if (drawer_) drawer_->UsePictureCache(folder);
}

void SoftwareFrame::RasteriseInBackground(bool on) {
    rasteriseInBackground_ = on;
    if (drawer_) drawer_->RasteriseInBackground(on);
}

void SoftwareFrame::Draw(const Scene& scene, Color background) {
    if (!drawer_) return;
    drawer_->Draw(scene, background);
    // Carries out drawing commands SDL may still hold back, so the surface is complete when it is
    // read.
    SDL_RenderPresent(renderer_);
}

Color SoftwareFrame::PixelAt(int x, int y) const {
    // Checks against the surface's own size, since without filling it is 1x1 whatever width_ and
    // height_ say.
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    const Uint32 pixel = *reinterpret_cast<const Uint32*>(row + x * 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
    return Color::FromRgb8(r, g, b, a);
}

bool SoftwareFrame::SavePng(const std::string& path) const {
    if (!surface_) return false;
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        Log::Error("[Engine] could not save " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace Rimefold
