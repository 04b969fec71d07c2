// The natural size of a picture from its bytes, without decoding it: SVG from
// the root element's width/height (or its viewBox), PNG from its header; and
// an SVG set to other proportions than its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/geometry.h"

namespace Rimefold {

std::optional<Vec2> SvgSize(std::string_view svg);
// Whether the SVG ends with its root's closing tag (white space after it aside): a file
// cut short would draw only the shapes before the cut.
bool SvgIsWhole(std::string_view svg);
// The SVG with its root set to `width` × `height` and its drawing stretched to
// fill that box (preserveAspectRatio none), for a picture drawn in other
// proportions than its own; nothing when it has no natural size.
std::optional<std::string> SvgStretchedTo(std::string_view svg, int width, int height);
std::optional<Vec2> PngSize(std::string_view png);

}  // namespace Rimefold
