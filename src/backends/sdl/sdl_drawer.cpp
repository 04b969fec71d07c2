/*
 * Turns a scene tree into SDL draw calls, one frame per Draw call. The walk goes depth first,
 * carrying a fading alpha down; images and labels push vertices and indices into two shared
 * buffers, and a flush submits them under one texture and empties them, so a push is followed by
 * its flush before the texture changes. Text goes through hashed caches stamped with the frame
 * number and time that Draw sets before the walk, and eviction reads those stamps after it. With
 * splitting on, large textured triangles are quartered before submission and upright glyphs are
 * copied as rectangles. The text fitter calls in from outside Draw and shares the caches' keys and
 * fonts.
 */
#include "backends/sdl/sdl_drawer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#include "backends/sdl/glyph_face.h"
#include "backends/sdl/text_renderer.h"
#include "engine/frame_log.h"
#include "engine/frame_requests.h"
#include "engine/group.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text_fitter.h"
#include "engine/time.h"
#include "platform/log.h"

namespace Rimefold {
namespace {

// Seconds a text, family or fit stays after its last use. Counted in time and not in frames, so
// the frame rate does not change it.
constexpr double TextKeepSeconds = 2.0;
// A text shown only briefly (a number counting up) is not coming back: it goes
// as soon as it is not drawn, or a count would hold a texture per number.
constexpr double BriefTextSeconds = 0.15;

// The result depends on the order of the values, so a box of 200 by 50 and one of 50 by 200 get
// different keys. The added constant makes a value of 0 change the hash too.
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

// The cast to unsigned char matters: where char is signed, a UTF-8 byte above 127 would otherwise
// be sign-extended and flip the upper 56 bits as well. Different texts can still collide, which is
// why the caches also compare the text itself.
uint64_t HashText(std::string_view s) {
    uint64_t h = 1469598103934665603ull;
    for (char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// Alpha is multiplied in before clamping and rounding: a colour alpha of 0.5 under a group alpha
// of 0.5 gives 63.75, stored as 64.
SDL_Color ToSdl(Color c, float alpha) {
    const auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha)};
}

// Length of a transformed unit axis, so rotation does not count: (0.6, 0.8) gives 1. It is never
// negative, even for a mirrored node.
float AxisScale(float a, float b) { return std::sqrt(a * a + b * b); }

// A label's text and what else decides how it is laid out, at any size.
uint64_t TextFamilyKey(const Label& label) {
    // Font size and box are left out on purpose, so a label being scaled stays in one family while
    // its sized key changes from frame to frame. Fractions are cut to sixteenths and 256ths: a
    // minimum size of 10.03 becomes 160, the same as 10.0.
    uint64_t family = HashText(label.text);
    for (uint64_t v : {static_cast<uint64_t>(label.align), static_cast<uint64_t>(label.weight),
                       static_cast<uint64_t>(label.wrap), static_cast<uint64_t>(label.autoShrink),
                       static_cast<uint64_t>(label.minFontSize * 16), static_cast<uint64_t>(label.lineSpacing * 256)}) {
        family = Mix(family, v);
    }
    return family;
}

// Texts and fits both use this key, each in its own table. A new field that changes the layout has
// to enter here or in the family key, or a stale entry would be taken for a hit.
uint64_t SizedKey(uint64_t family, int pixelSize, int boxWidth, int boxHeight) {
    for (uint64_t v :
         {static_cast<uint64_t>(pixelSize), static_cast<uint64_t>(boxWidth), static_cast<uint64_t>(boxHeight)}) {
        family = Mix(family, v);
    }
    return family;
}

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, bool splitLargeTriangles)
    : renderer_(renderer), splitLargeTriangles_(splitLargeTriangles), sprites_(renderer) {
    // Starting room only: 256 vertices are 64 quads. The buffers are emptied and refilled, not
    // freed, so later frames seldom allocate.
    vertices_.reserve(256);
    indices_.reserve(512);
    goneKeys_.reserve(256);
    // The callback captures this drawer, so it must not outlive it; the destructor replaces it
    // with an empty one.
    InstallTextFitter([this](const Label& label, int pixelSize, int boxWidth, int boxHeight) {
        return FittingPixels(label, pixelSize, boxWidth, boxHeight);
    });
}

// The fitter goes first, as it would otherwise keep a pointer to a destroyed drawer. The text
// textures need freeing by hand because the cache entries hold raw pointers.
SdlDrawer::~SdlDrawer() {
    InstallTextFitter({});
    texts_.ForEach([](uint64_t, CachedTexture& entry) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    });
}

void SdlDrawer::Draw(const Scene& scene, Color background) {
    // Frame number and time are set before the walk, since every cache entry touched below is
    // stamped with them. Eviction must come after the walk, or it would judge texts by the
    // previous frame's stamps.
    ++frame_;
    now_ = Time::RealtimeSinceStartup();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Read anew each frame, so a resized target is followed; ToPixels needs it before the first
    // node is drawn.
    targetHeight_ = static_cast<float>(h);
    const SDL_Color bg = ToSdl(background, 1.0f);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    if (fillPixels_) SDL_RenderClear(renderer_);
    for (size_t i = 0; i < scene.RootCount(); ++i) DrawNode(*scene.Root(i), 1.0f);
    sprites_.EndFrame(frame_, now_);
    EvictUnusedTexts();
    // Comes after the text eviction, which clears the strike lists of the texts that go.
    fonts_.ReleaseUnusedStrikes(now_);
}

// Painter's order: a node's own components in their order, then its children over them. An
// inactive node hides its whole subtree.
void SdlDrawer::DrawNode(const Node& node, float alpha) {
    if (!node.ActiveSelf()) return;
    // Groups get a pass of their own, so a group fades the images and labels of its node even when
    // it is listed after them. Several multiply: 0.5 and 0.5 leave 0.25 for this node and
    // everything below.
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
        if (const auto* group = dynamic_cast<const Group*>(node.ComponentAt(i))) alpha *= group->alpha;
    }
    // The children are skipped too. Texts in a faded-out subtree are not stamped, so they age out
    // of the cache as if the node were inactive.
    if (alpha <= 0.001f) return;
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
        const Component* c = node.ComponentAt(i);
        if (const auto* image = dynamic_cast<const Image*>(c)) {
            DrawImage(*image, node, alpha);
        } else if (const auto* label = dynamic_cast<const Label*>(c)) {
            DrawLabel(*label, node, alpha);
        }
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) DrawNode(*node.Child(i), alpha);
}

// World y grows upward and SDL's downward: on a target 600 pixels high, world y 100 becomes 500.
SDL_FPoint SdlDrawer::ToPixels(const Affine2D& m, Vec2 local) const {
    const Vec2 world = m.Apply(local);
    return {world.x, targetHeight_ - world.y};
}

void SdlDrawer::PushQuad(const Affine2D& m, Rect r, Rect uv, SDL_Color color) {
    // Indices are relative to the whole buffer, so several quads can pile up before one flush.
    const int base = static_cast<int>(vertices_.size());
    const Vec2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    // uv.y is the top texture row (v grows downward), local y grows upward.
    const SDL_FPoint tex[4] = {
        {uv.x, uv.y + uv.height}, {uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}};
    for (int i = 0; i < 4; ++i) vertices_.push_back({ToPixels(m, corners[i]), color, tex[i]});
    // Two triangles sharing the diagonal from bottom-left to top-right.
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
}

// Cuts the rectangle into up to nine quads: the borders keep their natural size in local units,
// and the middle row and column take up the rest. All nine wait for the caller's flush.
void SdlDrawer::PushSliced(const Affine2D& m, Rect r, const Sprite& sprite, SliceBorder b, SDL_Color color) {
    const Vec2 natural = sprite.naturalSize;
    // Left and bottom win when borders overlap on the sprite: with a natural width of 100, a left
    // of 80 and a right of 50, right is cut to 20. The texture columns therefore never cross.
    b.left = std::clamp(b.left, 0.0f, natural.x);
    b.right = std::clamp(b.right, 0.0f, natural.x - b.left);
    b.bottom = std::clamp(b.bottom, 0.0f, natural.y);
    b.top = std::clamp(b.top, 0.0f, natural.y - b.bottom);
    // A rectangle narrower than both borders shrinks them alike.
    const float fitX = b.left + b.right > r.width ? r.width / (b.left + b.right) : 1.0f;
    // With borders of 30 and 10 in an extent of 20 the factor is 0.5, giving 15 and 5 and leaving
    // nothing for the middle.
    const float fitY = b.bottom + b.top > r.height ? r.height / (b.bottom + b.top) : 1.0f;
    const float xs[4] = {r.x, r.x + b.left * fitX, r.x + r.width - b.right * fitX, r.x + r.width};
    const float ys[4] = {r.y, r.y + b.bottom * fitY, r.y + r.height - b.top * fitY, r.y + r.height};
    // Taken from the borders before shrinking, so a squeezed border still shows its whole strip of
    // the picture.
    const float us[4] = {0, b.left / natural.x, 1 - b.right / natural.x, 1};
    const float vs[4] = {1, 1 - b.bottom / natural.y, b.top / natural.y, 0};  // texture rows at ys, top row 0
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Cells without area are dropped: those of a zero border, or the middle when the
            // borders fill the rectangle.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            PushQuad(m, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                     {us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]}, color);
        }
    }
}

// Builds a triangle fan around the centre. A quarter fill of a square, clockwise from the top,
// starts at 90 degrees and sweeps -90; only the corner at 45 lies in between, so the rim points
// are at 90, 45 and 0 and make two triangles.
void SdlDrawer::PushRadialFill(const Affine2D& m, Rect r, const Image& image, SDL_Color color) {
    const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    const Vec2 centre = r.Center();
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    static constexpr float OriginAngle[4] = {90.0f, 0.0f, -90.0f, 180.0f};  // top, right, bottom, left
    const float start = OriginAngle[std::clamp(image.fillOrigin, 0, 3)];
    // Angles grow anticlockwise, as local y points up, so a clockwise fill sweeps negative.
    const float sweep = amount * 360.0f * (image.fillClockwise ? -1.0f : 1.0f);
    const auto toRad = [](float deg) { return deg * std::numbers::pi_v<float> / 180.0f; };
    // Boundary points at the sweep's ends and at every rectangle corner in between,
    // so each fan triangle's outer edge lies on one side of the rectangle.
    float angles[8];
    // At most six of the eight places are used: the start, four corners and the end.
    int count = 0;
    angles[count++] = start;
    const float cornerAngles[4] = {std::atan2(hh, hw) * 180.0f / std::numbers::pi_v<float>,
                                   180.0f - std::atan2(hh, hw) * 180.0f / std::numbers::pi_v<float>,
                                   -180.0f + std::atan2(hh, hw) * 180.0f / std::numbers::pi_v<float>,
                                   -std::atan2(hh, hw) * 180.0f / std::numbers::pi_v<float>};
    float offsets[4];
    int cornerCount = 0;
    for (float corner : cornerAngles) {
        // Turns the corner into a distance from the start in the direction of the sweep, then
        // keeps it only if it lies strictly inside. A corner exactly at the start becomes a full
        // turn and drops out, as the start point already covers it.
        float d = corner - start;
        if (sweep > 0) {
            while (d <= 0) d += 360.0f;
            if (d < sweep) offsets[cornerCount++] = d;
        } else {
            while (d >= 0) d -= 360.0f;
            if (d > sweep) offsets[cornerCount++] = d;
        }
    }
    for (int i = 1; i < cornerCount; ++i) {  // at most four: insertion sort by distance from the start
        for (int j = i; j > 0 && std::fabs(offsets[j]) < std::fabs(offsets[j - 1]); --j)
            std::swap(offsets[j], offsets[j - 1]);
    }
    // Sorted offsets keep the rim points in sweep order; out of order, the fan's triangles would
    // overlap.
    for (int i = 0; i < cornerCount; ++i) angles[count++] = start + offsets[i];
    angles[count++] = start + sweep;
    // Follows a ray from the centre to the nearer of the vertical and horizontal sides. A ray
    // parallel to an axis would divide by about zero, so the huge value lets the other side win:
    // at 0 degrees and a half width of 50, the distance is 50.
    const auto boundary = [&](float deg) {
        const float cs = std::cos(toRad(deg)), sn = std::sin(toRad(deg));
        const float tx = std::fabs(cs) > 1e-6f ? hw / std::fabs(cs) : 1e30f;
        const float ty = std::fabs(sn) > 1e-6f ? hh / std::fabs(sn) : 1e30f;
        const float t = std::min(tx, ty);
        return Vec2{centre.x + cs * t, centre.y + sn * t};
    };
    // Texture coordinates come from the position in the whole rectangle, so a partial fill
    // uncovers the picture without stretching it. The divisions rely on DrawImage having turned
    // away empty rectangles.
    const auto vertex = [&](Vec2 p) {
        const SDL_FPoint uv{(p.x - r.x) / r.width, 1.0f - (p.y - r.y) / r.height};
        return SDL_Vertex{ToPixels(m, p), color, uv};
    };
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back(vertex(centre));
    for (int i = 0; i < count; ++i) vertices_.push_back(vertex(boundary(angles[i])));
    // The centre sits at base and the rim from base + 1, so count rim points make count - 1
    // triangles.
    for (int i = 0; i + 1 < count; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + 1 + i);
        indices_.push_back(base + 2 + i);
    }
}

// Both buffers are empty afterwards on every path, which the next push relies on to keep textures
// apart.
void SdlDrawer::Flush(SDL_Texture* texture, bool splitEvery) {
    // Without filling, the geometry has been built and paid for by now; dropping the indices skips
    // both splitting and drawing.
    if (!fillPixels_) indices_.clear();
    if (splitLargeTriangles_ && texture && !indices_.empty()) SplitLargeTriangles(texture, splitEvery);
    if (!indices_.empty()) {
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    }
    vertices_.clear();
    indices_.clear();
}

// The software renderer's fixed-point stepping overflows once texture size
// times twice the triangle's pixel area nears 2^30; stay well below.
void SdlDrawer::SplitLargeTriangles(SDL_Texture* texture, bool splitEvery) {
    // If the query fails both sizes stay 0, and the inner max keeps the division valid.
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // Measured in twice the triangle's area, as AddSplit computes it. A texture 1024 on its longer
    // side allows 131072, which a right triangle with legs of 256 and 512 just meets.
    const double limit = static_cast<double>(1 << 27) / std::max(1, std::max(tw, th));
    splitVertices_.clear();
    splitIndices_.clear();
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        AddSplit(vertices_[static_cast<size_t>(indices_[i])], vertices_[static_cast<size_t>(indices_[i + 1])],
                 vertices_[static_cast<size_t>(indices_[i + 2])], limit, splitEvery ? 1 : 0, 0);
    }
    // Swapping hands the pieces to Flush and keeps both allocations for the next batch.
    vertices_.swap(splitVertices_);
    indices_.swap(splitIndices_);
}

// Cuts a triangle into four at its edge midpoints until the pieces are small enough. Each level
// quarters the area: one ten times over the limit goes to 2.5, then 0.625, so it ends as 16
// pieces.
void SdlDrawer::AddSplit(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, double limit, int minDepth,
                         int depth) {
    const double area2 = std::fabs(static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                   static_cast<double>(c.position.x - a.position.x) * (b.position.y - a.position.y));
    // The depth cap wins over the limit and bounds the work at 4 to the 8th, 65536 pieces per
    // triangle.
    if ((area2 <= limit && depth >= minDepth) || depth >= 8) {
        const int base = static_cast<int>(splitVertices_.size());
        splitVertices_.push_back(a);
        splitVertices_.push_back(b);
        splitVertices_.push_back(c);
        for (int k = 0; k < 3; ++k) splitIndices_.push_back(base + k);
        return;
    }
    // Averaging gives the same point whichever end comes first, so two triangles cutting a shared
    // edge meet at the same place. Colour and texture coordinates are halved along with the
    // position, which keeps the picture unchanged.
    const auto mid = [](const SDL_Vertex& p, const SDL_Vertex& q) {
        const auto avg = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
        return SDL_Vertex{{(p.position.x + q.position.x) * 0.5f, (p.position.y + q.position.y) * 0.5f},
                          {avg(p.color.r, q.color.r), avg(p.color.g, q.color.g), avg(p.color.b, q.color.b),
                           avg(p.color.a, q.color.a)},
                          {(p.tex_coord.x + q.tex_coord.x) * 0.5f, (p.tex_coord.y + q.tex_coord.y) * 0.5f}};
    };
    const SDL_Vertex ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
    AddSplit(a, ab, ca, limit, minDepth, depth + 1);
    AddSplit(ab, b, bc, limit, minDepth, depth + 1);
    AddSplit(ca, bc, c, limit, minDepth, depth + 1);
    // The middle piece, between the three corner pieces; it keeps the winding of the original.
    AddSplit(ab, bc, ca, limit, minDepth, depth + 1);
}

// Whether the software renderer draws `r` with `texture`, stretched across as
// one picture, as triangles (split for their size) rather than as a scaled blit.
// Pieces of one picture drawn by both would not line up: their rows are sampled
// apart, and a step shows where they meet.
bool SdlDrawer::DrawnAsTriangles(const Affine2D& m, Rect r, SDL_Texture& texture) const {
    if (!splitLargeTriangles_) return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(&texture, nullptr, nullptr, &tw, &th);
    const float sx = AxisScale(m.a, m.b), sy = AxisScale(m.c, m.d);
    const double width = static_cast<double>(r.width) * sx, height = static_cast<double>(r.height) * sy;
    // A picture with stretchable sides has a narrow texture, so its own width would understate the
    // size. The width is worked out from the drawn proportions: a texture 100 high, drawn 2000 by
    // 100, counts as 2000 wide.
    const double wholeWidth = height > 0.0 ? static_cast<double>(th) * width / height : 0.0;  // as if made whole
    // Width times height is already twice the area of each of the quad's two triangles, the same
    // measure the splitting limit uses. In that example 200000 exceeds about 67109, so the answer
    // is true.
    return width * height > static_cast<double>(1 << 27) / std::max(1.0, std::max(wholeWidth, static_cast<double>(th)));
}

void SdlDrawer::DrawImage(const Image& image, const Node& node, float alpha) {
    Rect r = image.DrawnRect();
    if (r.width <= 0 || r.height <= 0) return;
    const SDL_Color color = ToSdl(image.color, alpha);
    // Tested after rounding to a byte, so an alpha too faint to show costs no rasterising either.
    if (color.a == 0) return;
    const Affine2D& m = node.LocalToWorldMatrix();
    SDL_Texture* texture = nullptr;
    const float sx = AxisScale(m.a, m.b), sy = AxisScale(m.c, m.d);
    // Anything under half a pixel across or high is dropped before a texture is asked for.
    if (r.width * sx < 0.5f || r.height * sy < 0.5f) return;
    const Sprite* sprite = image.sprite;
    // A sprite that stretches across takes this path whatever the image's type.
    const bool sliced = sprite && (image.type == ImageType::Sliced || sprite->StretchesAcross());
    if (sprite) {
        // The floor keeps the division below finite for a sprite without a natural size. A plain
        // sprite 100 wide, drawn 200 wide at scale 1.5, is asked for at 3 pixels per unit.
        const Vec2 natural{std::max(sprite->naturalSize.x, 1e-3f), std::max(sprite->naturalSize.y, 1e-3f)};
        // A sliced picture keeps its corners' proportions; a plain one is made as it is drawn, stretched or not.
        const Vec2 pixelsPerUnit = sliced ? Vec2{std::max(sx, sy), std::max(sx, sy)}
                                          : Vec2{r.width * sx / natural.x, r.height * sy / natural.y};
        texture = sprites_.Get(*sprite, pixelsPerUnit, frame_, now_);
        // Going on without a texture would fill the rectangle with plain colour, which is how an
        // image that has no sprite is drawn.
        if (!texture) return;
    }
    if (sliced) {
        // Narrow stretchable art brings its own sides; a sliced image adds its top and bottom.
        SliceBorder border = image.type == ImageType::Sliced ? image.border : SliceBorder{};
        if (sprite->StretchesAcross()) {
            border.left = sprite->stretchLeft;
            border.right = sprite->stretchRight;
        }
        PushSliced(m, r, *sprite, border, color);
        // The split is decided for the whole picture, as its nine pieces differ in size and would
        // otherwise be drawn in different ways.
        Flush(texture, sprite->StretchesAcross() && DrawnAsTriangles(m, r, *texture));
        return;
    }
    Rect uv{0, 0, 1, 1};
    if (image.type == ImageType::Filled) {
        const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
        switch (image.fillMethod) {
            case FillMethod::Horizontal:
                // Origin 1 fills from the right. At an amount of 0.25, a rectangle 200 wide moves
                // by 150 and shrinks to 50, and the texture is read from 0.75 on; rectangle and
                // texture are cut alike, so nothing is stretched.
                if (image.fillOrigin == 1) {
                    r.x += r.width * (1 - amount);
                    uv.x = 1 - amount;
                }
                r.width *= amount;
                uv.width = amount;
                break;
            case FillMethod::Vertical:
                if (image.fillOrigin == 1) {
                    r.y += r.height * (1 - amount);
                } else {
                    // The bottom part of the picture has the high v values, so a fill from the
                    // bottom skips the upper rows. A fill from the top moves the rectangle and
                    // leaves v at 0.
                    uv.y = 1 - amount;
                }
                r.height *= amount;
                uv.height = amount;
                break;
            case FillMethod::Radial360:
                // Gets the uncut rectangle and clamps the amount itself; at zero it pushes nothing
                // and the flush has nothing to draw.
                PushRadialFill(m, r, image, color);
                Flush(texture);
                return;
        }
        if (amount <= 0) return;
    }
    PushQuad(m, r, uv, color);
    Flush(texture);
}

// Tries an exact hit, then an earlier size of the same text while the size is changing, and only
// then renders. Say 40 is drawn and 41 asked for from the next frame on: four frames scale the
// texture of 40 by 1.025, and the fifth renders 41.
const SdlDrawer::CachedTexture* SdlDrawer::TextTexture(const Label& label, int pixelSize, int boxWidth, int boxHeight,
                                                       float& sizeRatio) {
    sizeRatio = 1.0f;
    const uint64_t family = TextFamilyKey(label);
    const uint64_t key = SizedKey(family, pixelSize, boxWidth, boxHeight);
    TextFamily* found = families_.Find(family);
    if (!found) {
        found = &families_.Add(family);
        *found = TextFamily{};
    }
    TextFamily& seen = *found;
    // A family used in the last frame or already in this one counts as continuous, so two labels
    // with the same text do not break it. After a gap the count restarts and the text is rendered
    // at its exact size at once.
    const bool continuous = seen.lastUsed >= frame_ - 1;
    seen.steadyFrames = continuous && seen.lastRequestedSize == pixelSize ? seen.steadyFrames + 1 : 0;
    seen.lastRequestedSize = pixelSize;
    seen.lastUsed = frame_;
    seen.lastUsedAt = now_;
    // A slow animation repeats a rounded size for a frame or two; four in a row means it stopped.
    const bool sizeChanging = continuous && seen.steadyFrames < 4;
    if (CachedTexture* hit = texts_.Find(key); hit && hit->text == label.text) {
        hit->lastUsed = frame_;
        hit->lastUsedAt = now_;
        // Makes this texture the one that later sizes are scaled from.
        seen.entryKey = key;
        return hit;
    }
    if (sizeChanging) {
        // The key may name an entry evicted since; then nothing is found and the text is rendered.
        if (CachedTexture* earlier = texts_.Find(seen.entryKey);
            earlier && earlier->text == label.text && earlier->pixelSize > 0) {
            const float ratio = static_cast<float>(pixelSize) / static_cast<float>(earlier->pixelSize);
            // Beyond half or double size, scaling would look too coarse. From 40 to 81 the ratio
            // is 2.025, so a new texture is made even in mid-animation.
            if (ratio >= 0.5f && ratio <= 2.0f) {
                earlier->lastUsed = frame_;
                earlier->lastUsedAt = now_;
                sizeRatio = ratio;
                return earlier;
            }
        }
    }
    const TextRequest request = TextRequestFor(label, pixelSize, boxWidth, boxHeight);
    const auto began = Clock::now();
    CachedTexture* slot = texts_.Find(key);  // a hash collision: this text takes the place
    if (slot && slot->texture) SDL_DestroyTexture(slot->texture);
    CachedTexture& entry = slot ? *slot : texts_.Add(key);
    // Each field is set again, since the slot may still hold another text's values.
    entry.texture = nullptr;
    entry.width = entry.height = 0;
    entry.fromGlyphs = false;
    entry.text = label.text;
    entry.lastUsed = frame_;
    entry.lastUsedAt = now_;
    entry.firstUsedAt = now_;
    entry.pixelSize = pixelSize;
    // Room a slot keeps for whichever text takes it next, say a score a digit longer.
    entry.glyphs.glyphs.reserve(32);
    entry.glyphs.strikes.reserve(2);
    // Glyph atlases come first; a texture of the whole text is the fallback. If both fail, the
    // entry stays with neither, and finding it later keeps the failure from being repeated each
    // frame.
    if (LayOutGlyphs(fonts_, request, entry.glyphs)) {
        entry.fromGlyphs = true;
        entry.width = entry.glyphs.width;
        entry.height = entry.glyphs.height;
    } else if (SDL_Surface* surface = RenderText(fonts_, request)) {
        entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        entry.width = surface->w;
        entry.height = surface->h;
        SDL_FreeSurface(surface);
        if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    FrameLog::Note("text", MillisecondsSince(began));
    seen.entryKey = key;
    return &entry;
}

int SdlDrawer::FittingPixels(const Label& label, int pixelSize, int boxWidth, int boxHeight) {
    // Shared sizes are worked out again whenever one label's text changes, for every label.
    const uint64_t key = SizedKey(TextFamilyKey(label), pixelSize, boxWidth, boxHeight);
    Fit* fit = fits_.Find(key);
    if (!fit || fit->text != label.text) {
        // When another text held this key, the entry is overwritten in place and keeps its
        // first-use time.
        if (!fit) {
            fit = &fits_.Add(key);
            fit->firstUsedAt = now_;
        }
        fit->text = label.text;
        fit->pixelSize = FittingPixelSize(fonts_, TextRequestFor(label, pixelSize, boxWidth, boxHeight));
    }
    fit->lastUsed = frame_;
    fit->lastUsedAt = now_;
    return fit->pixelSize;
}

// Picks a pixel size from the node's scale, fetches the laid-out text and places it in the node's
// rectangle by its alignment.
void SdlDrawer::DrawLabel(const Label& label, const Node& node, float alpha) {
    if (label.text.empty() || label.fontSize <= 0) return;
    const SDL_Color color = ToSdl(label.color, alpha);
    if (color.a == 0) return;
    const Affine2D& m = node.LocalToWorldMatrix();
    // One scale for both axes, taken from the area: a node stretched by 2 across and 0.5 up gives
    // 1. Mirroring only changes the determinant's sign, which is dropped.
    const float scale = std::sqrt(std::fabs(m.Determinant()));
    const int pixelSize = static_cast<int>(std::lround(label.fontSize * scale));
    // Also catches a flattened node, whose scale of 0 would be divided by below.
    if (pixelSize < 1) return;
    const Rect r = node.LocalRect();
    const int boxWidth = static_cast<int>(std::lround(r.width * scale));
    const int boxHeight = static_cast<int>(std::lround(r.height * scale));
    float sizeRatio = 1.0f;
    const CachedTexture* text = TextTexture(label, pixelSize, boxWidth, boxHeight, sizeRatio);
    // A cached failure has neither a texture nor glyphs.
    if (!text || (!text->texture && !text->fromGlyphs)) return;
    // The texture is in pixels; back in local units it is its size over the scale.
    const float w = static_cast<float>(text->width) * sizeRatio / scale;
    const float h = static_cast<float>(text->height) * sizeRatio / scale;
    // Alignment counts through the columns first, then the rows: 5 is column 2, row 1, so right
    // and middle.
    const int column = static_cast<int>(label.align) % 3;
    const int row = static_cast<int>(label.align) / 3;  // 0 top, 1 middle, 2 bottom
    const float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
    const float y = row == 0 ? r.y + r.height - h : row == 1 ? r.y + (r.height - h) * 0.5f : r.y;
    // Snap an unrotated label to whole pixels so its glyphs are not resampled.
    Rect quad{x, y, w, h};
    // A texture still being scaled is resampled anyway, and snapping it would make an animation
    // jitter.
    if (m.b == 0 && m.c == 0 && sizeRatio == 1.0f) {
        const Vec2 p = m.Apply({x, y});
        const float sx = std::round(p.x) - p.x, sy = std::round(p.y) - p.y;
        // The shift is in pixels and goes back to local units: at a scale of 2, a corner at 10.5
        // moves 0.5 pixels, or 0.25 units. The scale check above rules out a zero here.
        quad.x += sx / m.a;
        quad.y += sy / m.d;
    }
    if (text->fromGlyphs) {
        DrawGlyphs(*text, m, quad, color);
        return;
    }
    PushQuad(m, quad, {0, 0, 1, 1}, color);
    Flush(text->texture);
}

void SdlDrawer::DrawGlyphs(const CachedTexture& text, const Affine2D& m, Rect r, SDL_Color color) {
    // The block's pixels map onto the screen as its one texture would: from its
    // top-left corner, a step across and a step down per pixel.
    SDL_FPoint topLeft = ToPixels(m, {r.x, r.y + r.height});
    const SDL_FPoint topRight = ToPixels(m, {r.x + r.width, r.y + r.height});
    const SDL_FPoint bottomLeft = ToPixels(m, {r.x, r.y});
    // Whole steps and a whole corner stay whole: a rounding error of the transform
    // would put some glyphs of a line a pixel off where the renderer truncates.
    const auto whole = [](float v) {
        const float rounded = std::round(v);
        return std::fabs(v - rounded) < 1e-3f ? rounded : v;
    };
    const float width = static_cast<float>(text.width), height = static_cast<float>(text.height);
    // One pixel of the block as a step on the screen. At the text's own size that is (1, 0) and
    // (0, 1); an earlier size reused at a ratio of 1.1 steps by 1.1, and a rotated label has both
    // parts.
    const SDL_FPoint across{whole((topRight.x - topLeft.x) / width), whole((topRight.y - topLeft.y) / width)};
    const SDL_FPoint down{whole((bottomLeft.x - topLeft.x) / height), whole((bottomLeft.y - topLeft.y) / height)};
    // Only at one to one is the corner made whole as well; a moving or scaled block keeps its
    // fraction.
    if (across.x == 1.0f && across.y == 0.0f && down.x == 0.0f && down.y == 1.0f) {
        topLeft = {whole(topLeft.x), whole(topLeft.y)};
    }
    const auto at = [&](int x, int y) {
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        return SDL_FPoint{topLeft.x + fx * across.x + fy * down.x, topLeft.y + fx * across.y + fy * down.y};
    };
    // The software renderer samples small textured triangles up to a row off, so
    // glyphs of one line would step; it copies upright rectangles pixel for pixel.
    const bool copyRectangles =
        splitLargeTriangles_ && across.y == 0.0f && down.x == 0.0f && across.x > 0.0f && down.y > 0.0f;
    // One round per strike, because each has its own atlas and a flush takes a single texture.
    for (size_t s = 0; s < text.glyphs.strikes.size(); ++s) {
        GlyphStrike& strike = *text.glyphs.strikes[s];
        // Stamped with the same time that Draw later passes to the release of unused strikes.
        strike.lastUsedAt = now_;
        SDL_Texture* texture = strike.Atlas().Texture(renderer_);
        if (!texture) continue;
        if (copyRectangles) {
            // The atlas texture has been prepared by now, so only the copying is left out.
            if (!fillPixels_) continue;
            // The atlas is shared by labels of different colours, so the tint is set before each
            // run of copies.
            SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(texture, color.a);
            for (const GlyphText::Glyph& g : text.glyphs.glyphs) {
                if (g.strike != s) continue;
                const SDL_Rect from{g.atlasX, g.atlasY, g.width, g.height};
                const SDL_FPoint corner = at(g.x, g.y);
                const SDL_FRect to{corner.x, corner.y, static_cast<float>(g.width) * across.x,
                                   static_cast<float>(g.height) * down.y};
                SDL_RenderCopyF(renderer_, texture, &from, &to);
            }
            continue;
        }
        if (splitLargeTriangles_) {
            // Copies leave their tint on the texture; triangles take theirs from the corners.
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        // Turns atlas pixels into the 0 to 1 range: in an atlas 512 wide, a glyph at 128 and 16
        // wide runs from 0.25 to 0.28125.
        const float u = 1.0f / static_cast<float>(strike.Atlas().Width());
        const float v = 1.0f / static_cast<float>(strike.Atlas().Height());
        for (const GlyphText::Glyph& g : text.glyphs.glyphs) {
            if (g.strike != s) continue;
            const float u0 = g.atlasX * u, u1 = (g.atlasX + g.width) * u;
            const float v0 = g.atlasY * v, v1 = (g.atlasY + g.height) * v;
            const int base = static_cast<int>(vertices_.size());
            // Corners in PushQuad's order: bottom-left, top-left, top-right, bottom-right.
            vertices_.push_back({at(g.x, g.y + g.height), color, {u0, v1}});
            vertices_.push_back({at(g.x, g.y), color, {u0, v0}});
            vertices_.push_back({at(g.x + g.width, g.y), color, {u1, v0}});
            vertices_.push_back({at(g.x + g.width, g.y + g.height), color, {u1, v1}});
            for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
        }
        Flush(texture);
    }
}

// Each table is scanned first and changed afterwards, so no entry is removed while it is being
// iterated.
void SdlDrawer::EvictUnusedTexts() {
    goneKeys_.clear();
    families_.ForEach([&](uint64_t key, const TextFamily& family) {
        if (now_ - family.lastUsedAt > TextKeepSeconds) goneKeys_.push_back(key);
    });
    for (uint64_t key : goneKeys_) families_.Remove(key);
    goneKeys_.clear();
    texts_.ForEach([&](uint64_t key, CachedTexture& t) {
        // Brief means first and last use lie less than 0.15 seconds apart. Such a text last drawn
        // in frame 10 survives the end of frame 11 and goes at the end of 12; the request below
        // with a delay of 0 brings that frame.
        const bool brief = t.lastUsedAt - t.firstUsedAt < BriefTextSeconds;
        if (brief ? t.lastUsed < frame_ - 1 : now_ - t.lastUsedAt > TextKeepSeconds) {
            if (t.texture) SDL_DestroyTexture(t.texture);
            // The pointer is cleared so that whatever takes the slot next cannot free the texture
            // a second time.
            t.texture = nullptr;
            t.glyphs.strikes.clear();
            goneKeys_.push_back(key);
            return;
        }
        // A resting screen draws no frames: one comes when this text is due to go.
        if (t.lastUsed < frame_) FrameRequests::After(brief ? 0.0 : t.lastUsedAt + TextKeepSeconds - now_);
    });
    for (uint64_t key : goneKeys_) texts_.Remove(key);
    goneKeys_.clear();
    // The fitter runs before a frame's drawing: an answer used for this frame carries the last one's number.
    fits_.ForEach([&](uint64_t key, const Fit& f) {
        const bool brief = f.lastUsedAt - f.firstUsedAt < BriefTextSeconds;
        // A fit holds no texture, so unlike a text it asks for no extra frame and simply waits for
        // the next one drawn.
        if (brief ? f.lastUsed < frame_ - 1 : now_ - f.lastUsedAt > TextKeepSeconds) goneKeys_.push_back(key);
    });
    for (uint64_t key : goneKeys_) fits_.Remove(key);
}

}  // namespace Rimefold
