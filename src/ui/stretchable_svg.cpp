/*
 * Redraws an SVG picture at another size by moving or widening its shapes instead of scaling them,
 * so corners and strokes keep their size. A small tag scanner reads and rewrites numeric
 * attributes, and StretchSvg uses it on rects, circles and ellipses. SidesOf follows the same rule
 * across the width to find how much of each side must stay fixed. StretchedArt and ScaledNarrowArt
 * combine the two into a narrow sprite with a stretchable middle, and fall back to the whole
 * picture where that is impossible or saves nothing.
 */
#include "ui/stretchable_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/resources.h"
#include "ui/art_sprite.h"

namespace Rimefold {
namespace {

// Hand-rolled scanning: building art happens while scenes are made, and
// std::regex made one card cost milliseconds.

struct Span {
    // Offsets into the scanned text, end exclusive. Only begin tells whether something was found,
    // so an empty value still counts as found.
    size_t begin = std::string::npos;
    size_t end = std::string::npos;
    bool Found() const { return begin != std::string::npos; }
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The quoted value of attribute `name` inside one tag.
Span FindAttribute(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // A hit must follow white space, so "width" does not match inside "stroke-width", nor "x"
        // inside "rx"; the search then goes on behind it.
        if (at == 0 || !IsSpace(tag[at - 1])) continue;
        size_t i = at + name.size();
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || (tag[i] != '\'' && tag[i] != '"')) continue;
        // The value ends at the kind of quote that opened it, so the other kind may stand inside.
        const size_t close = tag.find(tag[i], i + 1);
        if (close == std::string_view::npos) return {};
        return {i + 1, close};
    }
    return {};
}

std::optional<float> Attribute(std::string_view tag, std::string_view name) {
    const Span span = FindAttribute(tag, name);
    if (!span.Found()) return std::nullopt;
    // Copied because strtof needs a terminated string, which a view into the tag does not give.
    const std::string text(tag.substr(span.begin, span.end - span.begin));
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // Nothing was read as a number. Trailing text is no failure: "12px" gives 12.
    if (end == text.c_str()) return std::nullopt;
    return value;
}

std::string Number(float v) {
    char buffer[32];
    // %g drops trailing zeros, so 100 is written as "100" and 12.5 as "12.5", with six significant
    // digits at most.
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

// Sets (or adds, right after the tag name) a numeric attribute.
void SetAttribute(std::string& tag, std::string_view name, float value, size_t nameEnd) {
    // nameEnd counts the opening bracket: 5 for "<rect". Edits happen at or behind that offset, so
    // it stays valid over several calls on one tag.
    const Span span = FindAttribute(tag, name);
    if (span.Found()) {
        tag.replace(span.begin, span.end - span.begin, Number(value));
    } else {
        std::string attribute = " ";
        attribute.append(name).append("='").append(Number(value)).append("'");
        tag.insert(nameEnd, attribute);
    }
}

// Grows a span [start, start + length] across the middle, or moves it when it lies past it.
void Stretch(float& start, float* length, float middle, float grow) {
    // With the middle at 50 and 60 to grow, a span from 10 to 90 becomes 140 long, one starting at
    // 70 moves to 130, and one ending at 50 or before stays. A null length makes the shape a
    // point, which can move but not grow.
    const float end = start + (length != nullptr ? *length : 0.0f);
    if (length != nullptr && start < middle && end > middle) {
        *length += grow;
    } else if (start >= middle) {
        start += grow;
    }
}

// The tag comes without its closing bracket. The axes are handled independently, and radii and
// stroke widths are left alone, which is what keeps corners round at any size.
std::string StretchElement(std::string tag, size_t nameEnd, bool isRect, Vec2 design, Vec2 grow) {
    const char* xName = isRect ? "x" : "cx";
    const char* yName = isRect ? "y" : "cy";
    float x = Attribute(tag, xName).value_or(0.0f);
    float y = Attribute(tag, yName).value_or(0.0f);
    std::optional<float> w = isRect ? Attribute(tag, "width") : std::nullopt;
    std::optional<float> h = isRect ? Attribute(tag, "height") : std::nullopt;
    const float oldX = x;
    const float oldY = y;
    Stretch(x, w ? &*w : nullptr, design.x / 2.0f, grow.x);
    Stretch(y, h ? &*h : nullptr, design.y / 2.0f, grow.y);
    // A missing position reads as 0, and is written only when it moved, so shapes that stay put
    // gain no attribute.
    if (x != oldX) SetAttribute(tag, xName, x, nameEnd);
    if (y != oldY) SetAttribute(tag, yName, y, nameEnd);
    if (w) SetAttribute(tag, "width", *w, nameEnd);
    if (h) SetAttribute(tag, "height", *h, nameEnd);
    return tag;
}

// The length of the shape name that opens `rest` ("rect", "circle", "ellipse"), else 0.
size_t ShapeName(std::string_view rest, bool& isRect) {
    for (std::string_view name : {"rect", "circle", "ellipse"}) {
        // The character after the name must end it, so a longer tag name that merely begins with
        // "rect" is not taken for one. isRect is written only on a match.
        if (rest.substr(0, name.size()) == name && rest.size() > name.size() &&
            (IsSpace(rest[name.size()]) || rest[name.size()] == '/' || rest[name.size()] == '>')) {
            isRect = name == "rect";
            return name.size();
        }
    }
    return 0;
}

// How far in from each side a stretched picture differs along its width: past
// these, every column is alike (the middle of the spanning shapes).
struct Sides {
    // Both are distances inward from their own edge, so right is not an x position.
    float left = 0.0f;
    float right = 0.0f;
};

// Tags that draw nothing themselves.
bool DrawsNothing(std::string_view rest) {
    // Compared as prefixes; "/" covers closing tags. A group tag is not listed, so SidesOf gives
    // up on a picture that has one.
    for (std::string_view name : {"svg", "defs", "stop", "!--", "/", "?"}) {
        if (rest.substr(0, name.size()) == name) return true;
    }
    return false;
}

// Null when some part may differ across the middle: a shape the stretch rule
// does not know (paths, polygons, text), a gradient that is not straight down,
// a corner reaching the middle.
std::optional<Sides> SidesOf(std::string_view svg, float designWidth) {
    const float middle = designWidth / 2.0f;
    Sides sides;
    for (size_t open = svg.find('<'); open != std::string_view::npos; open = svg.find('<', open + 1)) {
        const std::string_view rest = svg.substr(open + 1);
        const size_t close = svg.find('>', open);
        if (close == std::string_view::npos) return std::nullopt;
        const std::string_view tag = svg.substr(open, close - open);
        if (rest.substr(0, 14) == "linearGradient") {
            const Span x1 = FindAttribute(tag, "x1");
            const Span x2 = FindAttribute(tag, "x2");
            const auto text = [tag](Span s) { return s.Found() ? tag.substr(s.begin, s.end - s.begin) : "0%"; };
            if (text(x1) != text(x2)) return std::nullopt;
            continue;
        }
        bool isRect = false;
        if (ShapeName(rest, isRect) == 0) {
            if (DrawsNothing(rest)) continue;
            return std::nullopt;
        }
        // A stroke is centred on the outline, so half of it reaches past the edge: a width of 4
        // counts as 2, plus the pixel.
        const float stroke = Attribute(tag, "stroke-width").value_or(0.0f) / 2.0f + 1.0f;  // and a pixel of smoothing
        float start = 0.0f;
        float end = 0.0f;
        float corner = 0.0f;
        if (isRect) {
            start = Attribute(tag, "x").value_or(0.0f);
            end = start + Attribute(tag, "width").value_or(0.0f);
            corner = Attribute(tag, "rx").value_or(Attribute(tag, "ry").value_or(0.0f));
        } else {
            const float centre = Attribute(tag, "cx").value_or(0.0f);
            const float radius = Attribute(tag, "r").value_or(Attribute(tag, "rx").value_or(0.0f));
            // Start and end both sit on the centre, as Stretch moves round shapes by their centre
            // alone; the radius then counts as the corner.
            start = end = centre;
            corner = radius;
        }
        // These cases must match those of Stretch, or the fixed sides would not fit the stretched
        // picture. In a design 200 wide, a rect at 10 with width 180, rx 20 and stroke 2 gives 10
        // + 20 + 2 = 32 on the left and 200 - (190 - 20 - 2) = 32 on the right.
        if (isRect && start < middle && end > middle) {  // grows: only its corners are sides
            sides.left = std::max(sides.left, start + corner + stroke);
            sides.right = std::max(sides.right, designWidth - (end - corner - stroke));
        } else if (start >= middle) {  // moves with the right side
            sides.right = std::max(sides.right, designWidth - (start - corner - stroke));
        } else {  // stays with the left side
            sides.left = std::max(sides.left, end + corner + stroke);
        }
    }
    if (sides.left >= middle || sides.right >= middle) return std::nullopt;
    return sides;
}

constexpr float NarrowMiddle = 8.0f;  // alike columns a narrow picture keeps between its sides
// Each fixed side takes 2 of the 8 middle columns as a margin, which leaves at least 4 to stretch.
constexpr float NarrowMargin = NarrowMiddle / 4.0f;

// Rounded up so that the middle never gets less than its share: sides of 32 and 32 give 72, while
// 32.5 and 32 give 73.
int NarrowWidth(const Sides& sides) { return static_cast<int>(std::ceil(sides.left + sides.right + NarrowMiddle)); }

}  // namespace

std::string StretchSvg(std::string_view svg, Vec2 size) {
    const size_t rootBegin = svg.find("<svg");
    const size_t rootEnd = rootBegin == std::string_view::npos ? rootBegin : svg.find('>', rootBegin);
    // Without a complete root tag, or below without its width and height, there is no design size
    // to stretch from and the source comes back unchanged.
    if (rootEnd == std::string_view::npos) return std::string(svg);
    std::string root(svg.substr(rootBegin, rootEnd - rootBegin));
    const std::optional<float> w = Attribute(root, "width");
    const std::optional<float> h = Attribute(root, "height");
    if (!w || !h) return std::string(svg);
    const Vec2 design{*w, *h};
    // Negative when the picture is narrowed, in which case spanning shapes shrink and those on the
    // right move left.
    const Vec2 grow = size - design;

    SetAttribute(root, "width", size.x, 4);
    SetAttribute(root, "height", size.y, 4);
    // The view box must follow the new size, or the renderer would scale shapes that have already
    // been moved.
    if (const Span box = FindAttribute(root, "viewBox"); box.Found()) {
        root.replace(box.begin, box.end - box.begin, "0 0 " + Number(size.x) + " " + Number(size.y));
    }

    std::string out;
    out.reserve(svg.size() + 256);
    out.append(svg.substr(0, rootBegin));
    out += root;
    // Text before this offset is already in the output. Whatever lies between two shapes is copied
    // verbatim, each closing bracket included, because a shape's tag is cut just before it.
    size_t copied = rootEnd;
    for (size_t open = svg.find('<', rootEnd); open != std::string_view::npos; open = svg.find('<', open + 1)) {
        bool isRect = false;
        const size_t nameLength = ShapeName(svg.substr(open + 1), isRect);
        if (nameLength == 0) continue;
        const size_t close = svg.find('>', open);
        // An unfinished tag ends the loop, and the rest of the source is appended as it stands.
        if (close == std::string_view::npos) break;
        out.append(svg.substr(copied, open - copied));
        out += StretchElement(std::string(svg.substr(open, close - open)), nameLength + 1, isRect, design, grow);
        copied = close;
        open = close;
    }
    out.append(svg.substr(copied));
    return out;
}

const Sprite* StretchedArt(std::string_view name, Vec2 size) {
    const int w = static_cast<int>(std::lround(size.x));
    const int h = static_cast<int>(std::lround(size.y));
    const std::shared_ptr<const std::string> source = Resources::SvgSource("art/ui/" + std::string(name) + ".svg");
    if (!source) return nullptr;
    // The narrow sprite's name holds only the height, so that all widths share it; the full
    // picture's name needs both sizes.
    const std::string prefix = "art/ui/" + std::string(name) + "@";
    const std::optional<float> designWidth = Attribute(source->substr(0, source->find('>')), "width");
    const std::optional<Sides> sides = designWidth ? SidesOf(*source, *designWidth) : std::nullopt;
    // Kept narrow where that saves pixels: every width of one height draws from one
    // picture whose middle columns stretch, rather than a full-width picture per width.
    if (sides) {
        const int narrow = NarrowWidth(*sides);
        // With sides of 32 the narrow picture is 72 wide: a request for 300 uses it with borders
        // of 34, while one for 60 draws the full picture.
        if (narrow < w) {
            return Resources::StretchableSpriteFromSvg(
                prefix + "h" + std::to_string(h),
                StretchSvg(*source, {static_cast<float>(narrow), static_cast<float>(h)}), sides->left + NarrowMargin,
                sides->right + NarrowMargin);
        }
    }
    return Resources::SpriteFromSvg(prefix + std::to_string(w) + "x" + std::to_string(h),
                                    StretchSvg(*source, {static_cast<float>(w), static_cast<float>(h)}));
}

// Unlike StretchedArt, this scales the design evenly to the height and fixes no final width. When
// the picture cannot be narrowed, or would not get narrower than its design, the plain ArtSprite
// is returned.
const Sprite* ScaledNarrowArt(std::string_view file, float height) {
    const std::string path = "art/" + std::string(file);
    const std::shared_ptr<const std::string> source = Resources::SvgSource(path);
    if (!source) return nullptr;
    const size_t rootBegin = source->find("<svg");
    const size_t rootEnd = rootBegin == std::string::npos ? rootBegin : source->find('>', rootBegin);
    if (rootEnd == std::string::npos) return ArtSprite(file);
    const std::string_view root = std::string_view(*source).substr(rootBegin, rootEnd - rootBegin);
    const std::optional<float> w = Attribute(root, "width");
    const std::optional<float> h = Attribute(root, "height");
    const std::optional<Sides> sides = w && h && *h > 0.0f ? SidesOf(*source, *w) : std::nullopt;
    const int narrow = sides ? NarrowWidth(*sides) : 0;
    if (!sides || static_cast<float>(narrow) >= *w) return ArtSprite(file);
    const int units = static_cast<int>(std::lround(height));
    // Named by the rounded height, so 63.6 and 64.4 share one sprite. The lookup comes before any
    // SVG text is built, which spares that work on later calls.
    const std::string name = path + "@h" + std::to_string(units);
    if (const Sprite* made = Resources::FindSprite(name)) return made;
    // Narrowed in the design's own units, then scaled evenly: corners and strokes keep
    // their proportions, as the whole picture scaled would show them.
    const float scale = static_cast<float>(units) / *h;
    // The height is the design's own, so only the width changes here.
    std::string svg = StretchSvg(*source, {static_cast<float>(narrow), *h});
    const size_t at = svg.find("<svg");
    std::string tag = svg.substr(at, svg.find('>', at) - at);
    // Only the outer size is scaled, and the view box stays in design units, which makes the
    // renderer enlarge everything evenly. A design 50 high, narrowed to 72 and asked for at 100,
    // becomes 144 by 100 over a box of 72 by 50.
    SetAttribute(tag, "width", static_cast<float>(narrow) * scale, 4);
    SetAttribute(tag, "height", static_cast<float>(units), 4);
    // StretchSvg rewrites a view box but never adds one. Without it the larger size would only
    // widen the canvas around shapes still drawn at design size.
    if (!FindAttribute(tag, "viewBox").Found()) {
        tag += " viewBox='0 0 " + Number(static_cast<float>(narrow)) + " " + Number(*h) + "'";
    }
    svg.replace(at, svg.find('>', at) - at, tag);
    // The borders are measured in the scaled picture, so they take the same factor: 34 at scale 2
    // becomes 68.
    return Resources::StretchableSpriteFromSvg(name, std::move(svg), (sides->left + NarrowMargin) * scale,
                                               (sides->right + NarrowMargin) * scale);
}

}  // namespace Rimefold
