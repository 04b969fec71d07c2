/*
 * Finds a picture's natural size by searching its bytes, with no XML parser or image decoder. The
 * SVG side locates the root tag, reads attributes from that tag alone and turns them into numbers;
 * stretching edits a copy of the tag and splices it back into the text. The PNG side reads fixed
 * offsets in the header. Input that does not yield a size gives an empty optional.
 */
#include "engine/sprite_size.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

namespace Rimefold {
namespace {

// Where the value of attribute `name` lies in `tag` (inside its quotes, of either kind).
struct ValueSpan {
    // npos means not found; an attribute with an empty value has from equal to to instead.
    size_t from = std::string_view::npos;
    size_t to = 0;
};

// Gives the span between the quotes: in <svg width="120" the name starts at 5, the quote is at 11,
// and the result is 12 to 15.
ValueSpan FindAttribute(std::string_view tag, std::string_view name) {
    size_t from = 0;
    while (true) {
        const size_t at = tag.find(name, from);
        if (at == std::string_view::npos) return {};
        from = at + name.size();
        // The name must follow white space, so the "width" inside "stroke-width" is passed over
        // and the search goes on.
        const bool wordStart = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' || tag[at - 1] == '\r');
        size_t p = from;
        while (p < tag.size() && tag[p] == ' ') ++p;
        if (!wordStart || p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && tag[p] == ' ') ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
        // Only the same kind of quote closes the value, so the other kind may appear inside it.
        const size_t end = tag.find(tag[p], p + 1);
        if (end == std::string_view::npos) return {};
        return {p + 1, end};
    }
}

// The value of attribute `name` in `tag`, or nothing.
std::optional<std::string> Attribute(std::string_view tag, std::string_view name) {
    const ValueSpan span = FindAttribute(tag, name);
    if (span.from == std::string_view::npos) return std::nullopt;
    return std::string(tag.substr(span.from, span.to - span.from));
}

// Sets attribute `name` of the tag in `tag` (no closing '>') to `value`, adding it when missing.
void SetAttribute(std::string& tag, std::string_view name, const std::string& value) {
    const ValueSpan span = FindAttribute(tag, name);
    if (span.from != std::string_view::npos) {
        tag.replace(span.from, span.to - span.from, value);
        return;
    }
    // The '/' of a self-closing tag has to stay last, so a new attribute goes in before it.
    const size_t end = !tag.empty() && tag.back() == '/' ? tag.size() - 1 : tag.size();
    tag.insert(end, " " + std::string(name) + "='" + value + "'");
}

// The root element's tag, from "<svg" up to its closing '>'.
std::optional<std::pair<size_t, size_t>> RootTag(std::string_view svg) {
    const size_t open = svg.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    const size_t close = svg.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    // The second index is that of the '>' itself, so a substr of the difference leaves it out.
    return std::pair{open, close};
}

// A length such as "120", "120px" or "64.5"; percentages and other units are not sizes.
std::optional<float> Length(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    char* end = nullptr;
    const float v = std::strtof(text->c_str(), &end);
    // strtof leaves end at the start when there is no number. "120px" gives 120 with "px" left
    // over; "50%" leaves "%" and is turned down below.
    if (end == text->c_str() || v <= 0) return std::nullopt;
    const std::string unit(end);
    if (!unit.empty() && unit != "px") return std::nullopt;
    return v;
}

}  // namespace

bool SvgIsWhole(std::string_view svg) {
    const size_t last = svg.find_last_not_of(" \t\r\n");
    if (last == std::string_view::npos) return false;
    constexpr std::string_view Close = "</svg>";
    // The length check comes first because the subtraction is unsigned and would wrap round on a
    // text shorter than the closing tag.
    return last + 1 >= Close.size() && svg.substr(last + 1 - Close.size(), Close.size()) == Close;
}

std::optional<Vec2> SvgSize(std::string_view svg) {
    const auto root = RootTag(svg);
    if (!root) return std::nullopt;
    const std::string_view tag = svg.substr(root->first, root->second - root->first);
    const std::optional<float> w = Length(Attribute(tag, "width"));
    const std::optional<float> h = Length(Attribute(tag, "height"));
    // Both are needed; if either is missing or a percentage, the viewBox decides.
    if (w && h) return Vec2{*w, *h};
    if (const auto box = Attribute(tag, "viewBox")) {
        float v[4] = {};
        const char* p = box->c_str();
        // Reads four numbers, of which the last two are the size: "0 0 64 32" gives 64 × 32. Fewer
        // than four give nothing.
        for (float& f : v) {
            char* end = nullptr;
            f = std::strtof(p, &end);
            if (end == p) return std::nullopt;
            p = end;
            while (*p == ',' || *p == ' ') ++p;
        }
        if (v[2] > 0 && v[3] > 0) return Vec2{v[2], v[3]};
    }
    return std::nullopt;
}

std::optional<std::string> SvgStretchedTo(std::string_view svg, int width, int height) {
    const std::optional<Vec2> natural = SvgSize(svg);
    const auto root = RootTag(svg);
    if (!natural || !root || width < 1 || height < 1) return std::nullopt;
    std::string tag(svg.substr(root->first, root->second - root->first));
    // The viewBox holds on to the old coordinate space. Taking a 100 × 50 drawing to 300 × 50 adds
    // "0 0 100.000000 50.000000"; without it the new width would widen the canvas and leave the
    // shapes unscaled.
    if (!Attribute(tag, "viewBox")) {
        // Without one the drawing's own units are its width and height.
        SetAttribute(tag, "viewBox", "0 0 " + std::to_string(natural->x) + " " + std::to_string(natural->y));
    }
    SetAttribute(tag, "width", std::to_string(width));
    SetAttribute(tag, "height", std::to_string(height));
    SetAttribute(tag, "preserveAspectRatio", "none");
    std::string stretched(svg);
    // The positions in root still hold here, since the edits so far were made to the separate tag
    // copy.
    stretched.replace(root->first, root->second - root->first, tag);
    return stretched;
}

std::optional<Vec2> PngSize(std::string_view png) {
    static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type, 4
    // of width and 4 of height.
    if (png.size() < 24) return std::nullopt;
    for (int i = 0; i < 8; ++i) {
        // char may be signed, and 0x89 would then compare as a negative number without the cast.
        if (static_cast<unsigned char>(png[static_cast<size_t>(i)]) != signature[i]) return std::nullopt;
    }
    if (png.substr(12, 4) != "IHDR") return std::nullopt;
    // PNG stores numbers with the highest byte first: 00 00 01 00 gives 256 on any machine.
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(png[at + i]);
        return v;
    };
    const uint32_t w = be32(16);
    const uint32_t h = be32(20);
    if (w == 0 || h == 0) return std::nullopt;
    return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace Rimefold
