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
};

}  // namespace Rimefold
