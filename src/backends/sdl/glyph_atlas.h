// GlyphAtlas: the bitmaps of one face at one size packed in rows of a single
// texture, so a text is drawn as quads from it instead of a texture of its own.
// The coverage is kept in memory too (a quarter of the texture): the texture can
// then be made again larger, or after the renderer lost it, without drawing
// the glyphs anew.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace Rimefold {

class GlyphAtlas {
public:
    // Where a bitmap went in the atlas, in pixels.
    struct Placement {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    explicit GlyphAtlas(int pixelSize);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Copies a coverage bitmap in (`width` by `rows` bytes, rows `pitch` apart);
    // false when no room is left even at the largest size.
    bool Add(const uint8_t* coverage, int width, int rows, int pitch, Placement& placement);
    // The texture holding every bitmap added so far: white, the coverage as alpha.
    SDL_Texture* Texture(SDL_Renderer* renderer);
    // The coverage at a pixel of the atlas (0 where nothing was added).
    uint8_t CoverageAt(int x, int y) const {
        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
        return i < coverage_.size() ? coverage_[i] : 0;
    }
    bool HoldsBitmaps() const { return !coverage_.empty(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    size_t TextureBytes() const {
        return texture_ ? static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4 : 0;
    }

    static constexpr int MaxSide = 2048;

private:
    void ReleaseTexture();

    int width_;
    int height_;
    std::vector<uint8_t> coverage_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureHeight_ = 0;
    int dirtyTop_ = 0;  // rows [dirtyTop_, dirtyBottom_) are not in the texture yet
    int dirtyBottom_ = 0;
    std::vector<uint32_t> upload_;
};

}  // namespace Rimefold
