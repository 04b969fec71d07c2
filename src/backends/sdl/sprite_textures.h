// SpriteTextures: every sprite's textures, by the pixel size each is drawn at.
//
// Sizes come in steps of about 9 % of scale, so a scale animation does not
// ask for a new picture every frame; while a sprite's size keeps changing it is
// drawn from a texture of a size it already has, and the exact size is made
// once the size has been asked for SteadyForExact seconds in a row (for any but
// a small picture SteadyForBigExact; a sprite shown at two sizes at once gets
// both). Once a bigger picture is drawn at its own size, its other sizes go as
// soon as they are not drawn: one size per picture at a time. A texture unused
// for KeepSeconds goes (unless small; a huge one, a backdrop or a popup's panel,
// after HugeKeepSeconds, or as soon as another huge one is made): pictures stay
// in memory only at the sizes and for the screens that show them, for a time,
// however few frames are drawn meanwhile.
//
// Pictures are made from SVG at their size (PNG as they are). With a disk
// cache, a picture made once is read back instead of made again, on this run
// and the next. In the background mode, a picture neither in memory nor on
// disk (or a big one, even on disk) is read or rasterised by a low-priority
// worker (or, in a build without threads, one per frame after drawing) and the
// sprite is drawn meanwhile from another size or not at all; otherwise (tests,
// screenshots) it is made at once.
//
// Main thread (the renderer's) only; the worker never touches the renderer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/geometry.h"

namespace Rimefold {

struct Sprite;
class RasterCache;
class SpriteRasteriser;

class SpriteTextures {
public:
    static constexpr double KeepSeconds = 2.0;
    static constexpr double SteadyForExact = 0.06;      // a size held this long is made exactly
    static constexpr float MinStretch = 1.5f;           // one axis drawn this much larger: made stretched
    // Pictures this small (icons, blocks) stay however long they go unused: they
    // cost little, and a pulsing animation never makes them again and again.
    static constexpr int64_t SmallPictureBytes = 64 * 1024;
    // A bigger picture (a panel, a button, a card) is made at a new size only once
    // it has held longer: a popup's overshoot or a punch passes sooner, drawn from
    // the size it has, instead of adding every piece of the popup at a third size.
    static constexpr double SteadyForBigExact = 0.19;
    // A third of a screen or more: several of them (backdrops tried one after
    // another, popups opened in turn) would add up fast; reading one back costs a
    // few ms.
    static constexpr int64_t HugePictureBytes = 2 * 1024 * 1024;
    static constexpr double HugeKeepSeconds = 0.5;

    // `renderer` must outlive this.
    explicit SpriteTextures(SDL_Renderer* renderer);
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // Keeps rasterised pictures in `folder` across runs (none by default).
    void UseDiskCache(const std::filesystem::path& folder);
    // See the top of this file; off by default.
    void RasteriseInBackground(bool on);
    // Without a worker thread, a queued picture is made after each frame's drawing, inside
    // the frame; after this call only by MakeQueuedPicture(), which a browser page runs in
    // a task of its own so that no frame also carries a picture's tens of milliseconds.
    void MakePicturesApart() { apart_ = true; }
    // Makes the oldest queued picture now (without a worker thread); false when none waits.
    bool MakeQueuedPicture();

    // The texture to draw `sprite` with, rasterised with at least `pixelsPerUnit`
    // pixels per sprite unit across and up (or another size of it, see above);
    // null while there is none or when the picture cannot be made. `frame` counts
    // frames; `now` is the frame's time in seconds (never going back).
    SDL_Texture* Get(const Sprite& sprite, Vec2 pixelsPerUnit, int64_t frame, double now);
    // Once a frame, after drawing: takes in finished pictures and lets go of unused ones.
    void EndFrame(int64_t frame, double now);

    // Textures held (tests: pictures do not pile up).
    size_t Count() const;

private:
    struct Sized {
        int width = 0;   // as asked (the rasteriser may round the texture's own)
        int height = 0;
        SDL_Texture* texture = nullptr;  // null: the picture could not be made; not retried
        int64_t lastUsed = 0;            // frame
        double lastUsedAt = 0;           // seconds
        int64_t lastExact = 0;           // frame last drawn at its own size (not standing in)
        bool first = false;     // made at once because the sprite had no size yet (an animation's first frame)
    };
    // A size asked for but not made yet, and since when in a row.
    struct Wanted {
        int width = 0;
        int height = 0;
        double since = 0;  // seconds
        int64_t lastFrame = 0;
    };
    struct Family {
        std::vector<Sized> sizes;
        std::vector<Wanted> wanted;
        bool pending = false;  // the worker is making one of its sizes
        uint64_t sourceKey = 0;
    };
    Sized* Find(Family& family, int width, int height);
    Sized* Nearest(Family& family, int width, int height);
    void Make(const Sprite& sprite, Family& family, int width, int height, bool stretched, int64_t frame, double now);
    void Add(Family& family, int width, int height, SDL_Surface* surface, int64_t frame, double now, bool first);
    void LetGoOfHugeOnesNotDrawnSince(int64_t frame);
    void TakeFinished(int64_t frame, double now);
    void Evict(int64_t frame, double now);

    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Family> families_;  // by sprite id
    std::unique_ptr<RasterCache> cache_;
    std::unique_ptr<SpriteRasteriser> rasteriser_;  // null unless in the background mode
    bool apart_ = false;
};

}  // namespace Rimefold
