/*
 * Works by text search, not by parsing: the inside of the overlay's root is cut out, wrapped in a
 * group and put in front of the base's last end tag.
 */
#include "ui/svg_overlay.h"

namespace Rimefold {
namespace {

// What lies between an SVG text's root tag and its end tag.
std::optional<std::string_view> InnerSvg(std::string_view svg) {
    const size_t rootStart = svg.find("<svg");
    const size_t rootEnd = rootStart == std::string_view::npos ? rootStart : svg.find('>', rootStart);
    const size_t end = svg.rfind("</svg>");
    if (rootEnd == std::string_view::npos || end == std::string_view::npos || end < rootEnd) return std::nullopt;
    return svg.substr(rootEnd + 1, end - rootEnd - 1);
}

}  // namespace

std::optional<std::string> OverlaySvg(std::string base, std::string_view overlay) {
    const std::optional<std::string_view> drawing = InnerSvg(overlay);
    const size_t end = base.rfind("</svg>");
    if (!drawing || !InnerSvg(base) || end == std::string::npos) return std::nullopt;
    // `drawing` points into the overlay's text, not into `base`, so it stays valid while `base`
    // grows.
    base.insert(end, "<g>" + std::string(*drawing) + "</g>\n");
    return base;
}

}  // namespace Rimefold
