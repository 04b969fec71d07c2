#include "backends/sdl/glyph_atlas.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace Rimefold {
namespace {

int PowerOfTwoAtLeast(int v, int lo, int hi) {
    int p = lo;
    while (p < v && p < hi) p *= 2;
    return p;
}

// Between bitmaps, so a label drawn scaled samples nothing of its neighbours.
constexpr int Gap = 1;

}  // namespace

// Started at a row of a few glyphs: most sizes hold a handful (a score's digits), and the
// atlas grows downwards as glyphs come.
GlyphAtlas::GlyphAtlas(int pixelSize)
    : width_(PowerOfTwoAtLeast(pixelSize * 2, 128, MaxSide)),
      height_(PowerOfTwoAtLeast(pixelSize + 2 * Gap, 32, MaxSide)) {}

GlyphAtlas::~GlyphAtlas() { ReleaseTexture(); }

void GlyphAtlas::ReleaseTexture() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    textureHeight_ = 0;
}

bool GlyphAtlas::Add(const uint8_t* coverage, int width, int rows, int pitch, Placement& placement) {
    if (width <= 0 || rows <= 0 || width + 2 * Gap > width_ || rows + 2 * Gap > MaxSide) return false;
    if (shelfX_ + width + 2 * Gap > width_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    while (shelfY_ + rows + 2 * Gap > height_) {
        if (height_ >= MaxSide) return false;
        height_ *= 2;
    }
    // Made on the first bitmap: a size only measured for fitting holds none.
    coverage_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
    placement = {shelfX_ + Gap, shelfY_ + Gap, width, rows};
    for (int row = 0; row < rows; ++row) {
        std::memcpy(&coverage_[static_cast<size_t>(placement.y + row) * static_cast<size_t>(width_) +
                               static_cast<size_t>(placement.x)],
                    coverage + static_cast<ptrdiff_t>(row) * pitch, static_cast<size_t>(width));
    }
    shelfX_ += width + Gap;
    shelfHeight_ = std::max(shelfHeight_, rows + Gap);
    if (dirtyTop_ == dirtyBottom_) {
        dirtyTop_ = placement.y;
        dirtyBottom_ = placement.y + rows;
    } else {
        dirtyTop_ = std::min(dirtyTop_, placement.y);
        dirtyBottom_ = std::max(dirtyBottom_, placement.y + rows);
    }
    return true;
}

SDL_Texture* GlyphAtlas::Texture(SDL_Renderer* renderer) {
    if (texture_ && (renderer != renderer_ || textureHeight_ != height_)) ReleaseTexture();
    if (!texture_) {
        texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width_, height_);
        if (!texture_) return nullptr;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        renderer_ = renderer;
        textureHeight_ = height_;
        dirtyTop_ = 0;
        dirtyBottom_ = height_;
    }
    if (dirtyBottom_ > dirtyTop_) {
        const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(dirtyBottom_ - dirtyTop_);
        upload_.resize(count);
        const uint8_t* from = &coverage_[static_cast<size_t>(dirtyTop_) * static_cast<size_t>(width_)];
        for (size_t i = 0; i < count; ++i) upload_[i] = 0x00FFFFFFu | (static_cast<uint32_t>(from[i]) << 24);
        const SDL_Rect rows{0, dirtyTop_, width_, dirtyBottom_ - dirtyTop_};
        SDL_UpdateTexture(texture_, &rows, upload_.data(), width_ * 4);
        // Not kept: as large as the texture at its first upload, and new glyphs come rarely.
        std::vector<uint32_t>().swap(upload_);
        dirtyTop_ = dirtyBottom_ = 0;
    }
    return texture_;
}

}  // namespace Rimefold
