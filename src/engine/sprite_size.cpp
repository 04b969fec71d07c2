/*
 * Finds a picture's natural size by looking at a few bytes of its source. For SVG it cuts out the
 * opening tag, tries width and height, then falls back to the viewBox; for PNG it checks the
 * signature and reads two header fields. Anything missing, malformed or not positive gives nullopt
 * instead of a guessed size.
 */
#include "engine/sprite_size.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace Rimefold {
namespace {

// The value of attribute `name` in `tag` (quotes of either kind), or nothing.
std::optional<std::string> Attribute(std::string_view tag, std::string_view name) {
    size_t from = 0;
    while (true) {
        const size_t at = tag.find(name, from);
        if (at == std::string_view::npos) return std::nullopt;
        // Moved past the match before any test, so every continue below searches further on and
        // the loop must end.
        from = at + name.size();
        // Whitespace is required in front so that "stroke-width" is not taken for "width".
        const bool wordStart = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' || tag[at - 1] == '\r');
        size_t p = from;
        while (p < tag.size() && tag[p] == ' ') ++p;
        if (!wordStart || p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && tag[p] == ' ') ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
        const char quote = tag[p];
        const size_t end = tag.find(quote, p + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return std::string(tag.substr(p + 1, end - p - 1));
    }
}

// A length such as "120", "120px" or "64.5"; percentages and other units are not sizes.
std::optional<float> Length(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    char* end = nullptr;
    // strtof stops at the first character outside the number: "120px" leaves "px" and passes,
    // "100%" leaves "%" and is refused, which sends SvgSize on to the viewBox.
    const float v = std::strtof(text->c_str(), &end);
    if (end == text->c_str() || v <= 0) return std::nullopt;
    const std::string unit(end);
    if (!unit.empty() && unit != "px") return std::nullopt;
    return v;
}

}  // namespace

std::optional<Vec2> SvgSize(std::string_view svg) {
    const size_t open = svg.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    const size_t close = svg.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view tag = svg.substr(open, close - open);
    const std::optional<float> w = Length(Attribute(tag, "width"));
    const std::optional<float> h = Length(Attribute(tag, "height"));
    // Both are needed; a lone width is ignored in favour of the viewBox.
    if (w && h) return Vec2{*w, *h};
    if (const auto box = Attribute(tag, "viewBox")) {
        float v[4] = {};
        const char* p = box->c_str();
        // The numbers are min-x, min-y, width and height, split by spaces or commas: "0 0 64 32"
        // gives 64 × 32. Fewer than four give nothing.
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

std::optional<Vec2> PngSize(std::string_view png) {
    static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 8 signature bytes, 4 of chunk length, 4 of chunk type, then 4 each for width and height: the
    // reads below end at byte 23.
    if (png.size() < 24) return std::nullopt;
    for (int i = 0; i < 8; ++i) {
        if (static_cast<unsigned char>(png[static_cast<size_t>(i)]) != signature[i]) return std::nullopt;
    }
    if (png.substr(12, 4) != "IHDR") return std::nullopt;
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        // Most significant byte first: 0, 0, 1, 0 becomes 256.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(png[at + i]);
        return v;
    };
    const uint32_t w = be32(16);
    const uint32_t h = be32(20);
    if (w == 0 || h == 0) return std::nullopt;
    return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace Rimefold
