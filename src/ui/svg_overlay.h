// Laying one SVG picture over another of the same coordinate square, as text: the
// overlay's drawing (what lies inside its root element) goes last into the base, so
// it is drawn on top. Used for the colour-blind marks on the block pictures.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Rimefold {

// Nothing when either text lacks a root element with its end tag.
std::optional<std::string> OverlaySvg(std::string base, std::string_view overlay);

}  // namespace Rimefold
