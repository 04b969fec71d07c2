// Sprite: a picture loaded from the resources (SVG or PNG) or made in code from
// SVG text. The engine only knows its source and natural size; the backend
// rasterises it at the pixel size it is drawn at and caches each size.
// Sprites are owned by Resources and live for the whole run.
#pragma once

#include <string>

#include "engine/geometry.h"

namespace Rimefold {

enum class SpriteFormat { Svg, Png };

struct Sprite {
    std::string name;
    SpriteFormat format = SpriteFormat::Svg;
    std::string data;   // the file's bytes
    Vec2 naturalSize;   // width and height in the source's own units (SVG user units or PNG pixels)
    uint64_t id = 0;    // unique per sprite, for backend caches
    // Stretchable art kept narrow: the columns from stretchLeft units after the
    // left edge to stretchRight units before the right one are all alike, so the
    // picture is drawn with them stretched across whatever width it is given
    // (the sides as they are). Both 0: drawn as a whole.
    float stretchLeft = 0.0f;
    float stretchRight = 0.0f;

    bool StretchesAcross() const { return stretchLeft > 0.0f || stretchRight > 0.0f; }
};

}  // namespace Rimefold
