// SdlDrawer: draws a laid-out scene with an SDL_Renderer — the window's in the
// game, a software renderer on a memory surface in headless runs — so both
// share one drawing path.
//
// Images and labels become textured quads through SDL_RenderGeometry, placed
// by each node's world transform (so scale and rotation come for free).
// Sprites are rasterised at the pixel size they appear at, stretched where
// they are drawn stretched (SpriteTextures keeps them, by size); text is rendered at its
// on-screen pixel size and cached per text and size, dropping entries unused
// for a few seconds (a text shown only briefly as soon as it is not drawn).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>

#include "backends/sdl/font_set.h"
#include "backends/sdl/slot_table.h"
#include "backends/sdl/sprite_textures.h"
#include "backends/sdl/text_renderer.h"
#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/image.h"

namespace Rimefold {

class Scene;
class Node;
class Image;
class Label;
struct Sprite;

class SdlDrawer {
public:
    // `renderer` must outlive the drawer; its textures are made by the drawer.
    // SDL 2.26's software renderer overflows on big textured triangles (a
    // crash, not just a wrong picture); with `splitLargeTriangles` they are cut
    // into smaller ones first. Window renderers do not need it.
    SdlDrawer(SDL_Renderer* renderer, bool splitLargeTriangles);
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    // Clears to `background` and draws every active graphic; does not present.
    void Draw(const Scene& scene, Color background);

    // Off: everything up to filling pixels still happens (rasterising, text,
    // geometry), so a frame costs what it costs a phone's CPU, whose GPU fills.
    void SetFillPixels(bool fill) { fillPixels_ = fill; }

    // Where sprites' pictures come from and how (see SpriteTextures).
    void UsePictureCache(const std::filesystem::path& folder) { sprites_.UseDiskCache(folder); }
    void RasteriseInBackground(bool on) { sprites_.RasteriseInBackground(on); }
    void MakePicturesApart() { sprites_.MakePicturesApart(); }
    bool MakeQueuedPicture() { return sprites_.MakeQueuedPicture(); }
    size_t SpriteTextureCount() const { return sprites_.Count(); }

    // Texts held; tests check that animations do not pile them up.
    size_t CachedTextCount() const { return texts_.Count(); }
    // Faces at a size held for drawing glyphs (each with its atlas).
    size_t GlyphStrikeCount() const { return fonts_.StrikeCount(); }

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;  // null: drawn from glyph atlases, or rasterising failed (not retried)
        GlyphText glyphs;                // when drawn from glyph atlases
        bool fromGlyphs = false;
        int width = 0;
        int height = 0;
        int64_t lastUsed = 0;    // frame
        double lastUsedAt = 0;   // seconds
        double firstUsedAt = 0;  // texts only
        std::string text;  // texts only: checked on a hit, so a hash collision cannot show the wrong text
        int pixelSize = 0;  // texts only
    };
    // What the text fitter answered for a label's text at a size in a box.
    struct Fit {
        std::string text;  // checked on a hit, as for textures
        int pixelSize = 0;
        double firstUsedAt = 0;
        double lastUsedAt = 0;
        int64_t lastUsed = 0;  // frame
    };
    // One label text at any size: which texture drew it last and at what size it was asked for.
    struct TextFamily {
        uint64_t entryKey = 0;
        int lastRequestedSize = 0;
        int steadyFrames = 0;  // frames in a row asked at lastRequestedSize
        int64_t lastUsed = 0;  // frame
        double lastUsedAt = 0;  // seconds
    };

    void DrawNode(const Node& node, float alpha);
    void DrawImage(const Image& image, const Node& node, float alpha);
    void DrawLabel(const Label& label, const Node& node, float alpha);
    // The texture to draw the label with. While its pixel size keeps changing
    // (a scale animation) the texture of an earlier size is reused, scaled by
    // `sizeRatio`; once the size holds for a few frames it is rendered exactly.
    const CachedTexture* TextTexture(const Label& label, int pixelSize, int boxWidth, int boxHeight, float& sizeRatio);
    // Adds a quad of local rectangle `r` with texture coordinates `uv` (u0, v0, u1, v1).
    void PushQuad(const Affine2D& m, Rect r, Rect uv, SDL_Color color);
    // Draws a text's glyphs over the local rectangle `r` its whole block would fill.
    void DrawGlyphs(const CachedTexture& text, const Affine2D& m, Rect r, SDL_Color color);
    void PushSliced(const Affine2D& m, Rect r, const Sprite& sprite, SliceBorder border, SDL_Color color);
    void PushRadialFill(const Affine2D& m, Rect r, const Image& image, SDL_Color color);
    // `splitEvery`: every triangle goes to the software renderer split, none as a quad it would blit.
    void Flush(SDL_Texture* texture, bool splitEvery = false);
    void SplitLargeTriangles(SDL_Texture* texture, bool splitEvery);
    bool DrawnAsTriangles(const Affine2D& m, Rect r, SDL_Texture& texture) const;
    // Split until below `limit` and at least `minDepth` times.
    void AddSplit(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, double limit, int minDepth, int depth);
    SDL_FPoint ToPixels(const Affine2D& m, Vec2 local) const;
    void EvictUnusedTexts();
    int FittingPixels(const Label& label, int pixelSize, int boxWidth, int boxHeight);

    SDL_Renderer* renderer_;
    bool splitLargeTriangles_;
    bool fillPixels_ = true;
    std::vector<SDL_Vertex> splitVertices_;
    std::vector<int> splitIndices_;
    FontSet fonts_;
    float targetHeight_ = 0;
    int64_t frame_ = 0;
    double now_ = 0;  // the engine's real time of the frame being drawn
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SpriteTextures sprites_;
    SlotTable<CachedTexture> texts_;
    SlotTable<TextFamily> families_;
    SlotTable<Fit> fits_;
    std::vector<uint64_t> goneKeys_;
};

}  // namespace Rimefold
