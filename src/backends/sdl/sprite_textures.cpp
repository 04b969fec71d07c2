#include "backends/sdl/sprite_textures.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "backends/sdl/raster_cache.h"
#include "backends/sdl/sprite_rasteriser.h"
#include "engine/frame_log.h"
#include "engine/frame_requests.h"
#include "engine/sprite.h"
#include "engine/sprite_size.h"
#include "platform/log.h"

namespace Rimefold {
namespace {

constexpr int MaxTextureSide = 4096;

// Rounds a scale up to the next step of a geometric series (2^(1/8) apart).
float ScaleBucket(float scale) {
    // Also keeps zero and negative scales away from the logarithm.
    if (scale <= 1.0f / 64.0f) return 1.0f / 64.0f;
    // A scale of 1.05 lies 0.56 steps above 1 and rounds up to one step, about 1.09. The small
    // subtraction keeps a scale already on a step from being pushed to the next by rounding error.
    return std::exp2(std::ceil(std::log2(scale) * 8.0f - 1e-4f) / 8.0f);
}

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int64_t PictureBytes(int width, int height) { return int64_t{width} * height * 4; }

std::string Described(const std::string& what, const std::string& name, int width, int height) {
    return what + " " + name + " " + std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) { families_.reserve(256); }

SpriteTextures::~SpriteTextures() {
    rasteriser_.reset();  // first: it may still hand in a picture
    for (auto& [id, family] : families_) {
        for (Sized& s : family.sizes) {
            if (s.texture) SDL_DestroyTexture(s.texture);
        }
    }
}

void SpriteTextures::UseDiskCache(const std::filesystem::path& folder) {
    // Remembered because switching off destroys the worker; a new one is then started on the new
    // cache.
    const bool background = rasteriser_ != nullptr;
    RasteriseInBackground(false);  // the worker points at the cache
    cache_ = std::make_unique<RasterCache>(folder);
    RasteriseInBackground(background);
}

void SpriteTextures::RasteriseInBackground(bool on) {
    if (on && !rasteriser_) rasteriser_ = std::make_unique<SpriteRasteriser>(cache_.get());
    if (!on) rasteriser_.reset();
    // Destroying the rasteriser drops its queued jobs; a family still marked pending would wait
    // forever and never ask for another size.
    for (auto& [id, family] : families_) family.pending = false;
}

bool SpriteTextures::MakeQueuedPicture() { return rasteriser_ && rasteriser_->RunOne(); }

// Counts failed sizes as well, which are entries without a texture.
size_t SpriteTextures::Count() const {
    size_t n = 0;
    for (const auto& [id, family] : families_) n += family.sizes.size();
    return n;
}

SpriteTextures::Sized* SpriteTextures::Find(Family& family, int width, int height) {
    for (Sized& s : family.sizes) {
        if (s.width == width && s.height == height) return &s;
    }
    return nullptr;
}

// The closest size with a texture, a larger one before a smaller (it scales down cleanly).
SpriteTextures::Sized* SpriteTextures::Nearest(Family& family, int width, int height) {
    Sized* best = nullptr;
    for (Sized& s : family.sizes) {
        if (!s.texture) continue;
        const auto off = [](int have, int want) { return have >= want ? have - want : 2 * (want - have); };
        const auto rank = [&](const Sized& c) { return off(c.width, width) + off(c.height, height); };
        if (best == nullptr || rank(s) < rank(*best)) best = &s;
    }
    return best;
}

SDL_Texture* SpriteTextures::Get(const Sprite& sprite, Vec2 pixelsPerUnit, int64_t frame, double now) {
    const bool svg = sprite.format == SpriteFormat::Svg;
    int width = 0, height = 0;
    bool stretched = false;
    if (svg) {
        // A picture drawn much stretched is made stretched, each axis at its own
        // scale step, not at the larger scale in its own proportions and squeezed;
        // a mild stretch (a flutter) is not worth a picture at each of its steps.
        const float largest = std::max(sprite.naturalSize.x, sprite.naturalSize.y);
        const float limit = MaxTextureSide / std::max(1.0f, largest);
        float scaleX = std::min(ScaleBucket(pixelsPerUnit.x), limit);
        float scaleY = std::min(ScaleBucket(pixelsPerUnit.y), limit);
        stretched = std::max(scaleX, scaleY) >= MinStretch * std::min(scaleX, scaleY);
        if (!stretched) scaleX = scaleY = std::max(scaleX, scaleY);
        width = std::max(1, static_cast<int>(std::ceil(sprite.naturalSize.x * scaleX)));
        height = std::max(1, static_cast<int>(std::ceil(sprite.naturalSize.y * scaleY)));
    }
    Family& family = families_[sprite.id];
    if (Sized* exact = Find(family, width, height)) {
        exact->lastUsed = frame;
        exact->lastUsedAt = now;
        exact->lastExact = frame;
        return exact->texture;
    }
    auto wanted = std::find_if(family.wanted.begin(), family.wanted.end(),
                               [width, height](const Wanted& w) { return w.width == width && w.height == height; });
    if (wanted == family.wanted.end()) wanted = family.wanted.insert(family.wanted.end(), {width, height, now, frame});
    if (wanted->lastFrame < frame - 1) wanted->since = now;  // asked again after a gap: starts over
    wanted->lastFrame = frame;
    const double steady = PictureBytes(width, height) > SmallPictureBytes ? SteadyForBigExact : SteadyForExact;
    const bool sizeChanging = Nearest(family, width, height) != nullptr && now - wanted->since < steady;
    if (!sizeChanging && !family.pending) {
        Make(sprite, family, width, height, stretched, frame, now);
        if (Sized* made = Find(family, width, height)) return made->texture;
    }
    Sized* standIn = Nearest(family, width, height);
    if (standIn == nullptr) return nullptr;
    standIn->lastUsed = frame;
    standIn->lastUsedAt = now;
    return standIn->texture;
}

void SpriteTextures::Make(const Sprite& sprite, Family& family, int width, int height, bool stretched, int64_t frame,
                          double now) {
    const bool svg = sprite.format == SpriteFormat::Svg;
    const auto began = Clock::now();
    // Made here, while drawing: what was drawn in the last frame may still be drawn in this one.
    if (!rasteriser_ && PictureBytes(width, height) >= HugePictureBytes) LetGoOfHugeOnesNotDrawnSince(frame - 1);
    // A big picture is read aside too: reading and checking a full-screen one takes most of a frame.
    const bool readAside = rasteriser_ && PictureBytes(width, height) > SmallPictureBytes;
    if (svg && cache_) {
        if (family.sourceKey == 0) family.sourceKey = RasterCache::SourceKey(sprite.data);
        SDL_Surface* stored = readAside ? nullptr : cache_->Load(family.sourceKey, width, height);
        if (stored) {
            Add(family, width, height, stored, frame, now, family.sizes.empty());
            if (FrameLog::IsOn()) FrameLog::Note(Described("read", sprite.name, width, height), MillisecondsSince(began));
            return;
        }
    }
    // The rasteriser keeps a picture's proportions: other ones are set in its source.
    const std::optional<std::string> stretchedSource =
        stretched ? SvgStretchedTo(sprite.data, width, height) : std::nullopt;
    const std::string& source = stretchedSource ? *stretchedSource : sprite.data;
    if (svg && rasteriser_) {
        family.pending = true;
        rasteriser_->Add({sprite.id, sprite.name, source, svg, width, height, family.sourceKey});
        return;
    }
    std::string error;
    SDL_Surface* surface = SpriteRasteriser::Rasterise(source, svg, width, height, error);
    if (surface == nullptr) Log::Error("[Engine] sprite \"" + sprite.name + "\" could not be drawn: " + error);
    if (surface && svg && cache_) cache_->Store(family.sourceKey, width, height, *surface);
    Add(family, width, height, surface, frame, now, family.sizes.empty());
    if (FrameLog::IsOn()) FrameLog::Note(Described("rasterise", sprite.name, width, height), MillisecondsSince(began));
}

void SpriteTextures::Add(Family& family, int width, int height, SDL_Surface* surface, int64_t frame, double now,
                         bool first) {
    Sized sized{width, height, nullptr, frame, now, frame, first};
    std::erase_if(family.wanted, [width, height](const Wanted& w) { return w.width == width && w.height == height; });
    if (surface) {
        sized.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        if (sized.texture) SDL_SetTextureBlendMode(sized.texture, SDL_BLENDMODE_BLEND);
    }
    if (Sized* old = Find(family, width, height)) {
        if (old->texture) SDL_DestroyTexture(old->texture);
        *old = sized;
        return;
    }
    family.sizes.push_back(sized);
}

// Huge pictures not drawn since `frame` are not waited for when another huge one
// comes: the backdrop a new one replaces would otherwise be held beside it.
void SpriteTextures::LetGoOfHugeOnesNotDrawnSince(int64_t frame) {
    for (auto& [id, family] : families_) {
        std::erase_if(family.sizes, [frame](const Sized& s) {
            if (!s.texture || s.lastUsed >= frame || PictureBytes(s.width, s.height) < HugePictureBytes) return false;
            SDL_DestroyTexture(s.texture);
            return true;
        });
    }
}

void SpriteTextures::TakeFinished(int64_t frame, double now) {
    if (!rasteriser_) return;
    if (!apart_) rasteriser_->RunOne();
    std::vector<SpriteRasteriser::Finished> finished;
    rasteriser_->TakeFinished(finished);
    for (SpriteRasteriser::Finished& f : finished) {
        const auto began = Clock::now();
        auto it = families_.find(f.spriteId);
        if (it == families_.end()) {
            if (f.surface) SDL_FreeSurface(f.surface);
            continue;
        }
        if (f.surface == nullptr) Log::Error("[Engine] sprite \"" + f.name + "\" could not be drawn: " + f.error);
        it->second.pending = false;
        if (f.surface && PictureBytes(f.width, f.height) >= HugePictureBytes) LetGoOfHugeOnesNotDrawnSince(frame);
        Add(it->second, f.width, f.height, f.surface, frame, now, it->second.sizes.empty());
        if (FrameLog::IsOn()) {
            FrameLog::Note(Described("upload", f.name, f.width, f.height), MillisecondsSince(began));
            FrameLog::Note(Described(f.read ? "read aside" : "rasterised aside", f.name, f.width, f.height), f.milliseconds);
        }
    }
}

void SpriteTextures::Evict(int64_t frame, double now) {
    for (auto& [id, family] : families_) {
        auto& sizes = family.sizes;
        // A bigger picture drawn at its own size this frame: its other sizes only stand in.
        const bool bigDrawnExactly = std::any_of(sizes.begin(), sizes.end(), [frame](const Sized& s) {
            return s.lastExact == frame && PictureBytes(s.width, s.height) > SmallPictureBytes;
        });
        for (size_t i = 0; i < sizes.size();) {
            // Failures stay: they are not retried.
            const Sized& s = sizes[i];
            const int64_t bytes = PictureBytes(s.width, s.height);
            const bool small = bytes <= SmallPictureBytes;
            const bool unused =
                !small && now - s.lastUsedAt > (bytes >= HugePictureBytes ? HugeKeepSeconds : KeepSeconds);
            const bool notDrawn = s.lastUsed < frame;
            // The first size, last drawn standing in for another, and not drawn since.
            const bool noLongerStandingIn = s.first && s.lastUsed > s.lastExact && s.lastUsed < frame - 1;
            if (s.texture && (unused || noLongerStandingIn || (bigDrawnExactly && notDrawn))) {
                SDL_DestroyTexture(sizes[i].texture);
                sizes[i] = sizes.back();
                sizes.pop_back();
                continue;
            }
            // A resting screen draws no frames: one comes when this picture is due to go.
            if (s.texture && notDrawn && !small) {
                const double keep = bytes >= HugePictureBytes ? HugeKeepSeconds : KeepSeconds;
                FrameRequests::After(s.first && s.lastUsed > s.lastExact ? 0.0 : s.lastUsedAt + keep - now);
            }
            ++i;
        }
        std::erase_if(family.wanted, [frame](const Wanted& w) { return w.lastFrame < frame - 1; });
    }
}

void SpriteTextures::EndFrame(int64_t frame, double now) {
    TakeFinished(frame, now);
    Evict(frame, now);
    // A picture on its way, or a size waiting to be held long enough to be made: the
    // screen is drawn from a stand-in until then, so frames go on. Not as motion: a
    // picture made for an idle motion's size must not keep the idle motion playing.
    const bool settling = std::any_of(families_.begin(), families_.end(), [](const auto& entry) {
        return entry.second.pending || !entry.second.wanted.empty();
    });
    if (settling) FrameRequests::ContinueIdle();
}

}  // namespace Rimefold
