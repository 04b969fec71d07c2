// The natural size of a picture from its bytes, without decoding it: SVG from
// the root element's width/height (or its viewBox), PNG from its header.
#pragma once

#include <optional>
#include <string_view>

#include "engine/geometry.h"

namespace Rimefold {

std::optional<Vec2> SvgSize(std::string_view svg);
std::optional<Vec2> PngSize(std::string_view png);

}  // namespace Rimefold
