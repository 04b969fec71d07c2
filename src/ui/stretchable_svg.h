// Stretchable SVG: rounded cards, panels and button faces are drawn once, at a
// design size, by an artist (resources/art/ui/*.svg) and then made to fit any
// rectangle without distorting their corners, like a nine-slice in vector form.
//
// The rule, per element: a shape that spans the middle of the design grows by
// the difference in size; one wholly past the middle moves by it; one before
// the middle stays. Corner radii, stroke widths and gradients (in percentages)
// are left alone. Understood: <rect> (x, y, width, height), <circle> and
// <ellipse> (cx, cy); other elements are kept as drawn.
#pragma once

#include <string>
#include <string_view>

#include "engine/geometry.h"

namespace Rimefold {

struct Sprite;

// The SVG text redrawn for `size` (user units). The root needs width and
// height; text without them comes back unchanged.
std::string StretchSvg(std::string_view svg, Vec2 size);

// The art file resources/art/ui/<name>.svg stretched to `size` (rounded to
// whole units), made once and kept. Where every column across its middle is
// alike (straight-down gradients, shapes the rule knows), the sprite is narrow,
// one per height, and stretches its middle columns to the width it is drawn at
// (Sprite::stretchLeft); otherwise it is made at the size. The file is read once
// (Resources::SvgSource); null when it is missing or cut short.
const Sprite* StretchedArt(std::string_view name, Vec2 size);

// The art file resources/art/<file> scaled evenly to `height` units, for art that is drawn
// scaled, not stretched. Where every column across its middle is alike, the sprite is
// narrow, one per height, and stretches its middle columns to the width it is drawn at;
// otherwise it is the file's own sprite. Null when the file is missing.
const Sprite* ScaledNarrowArt(std::string_view file, float height);

}  // namespace Rimefold
