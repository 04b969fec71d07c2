// ArtSprite: the sprite of an art file named in the configuration
// ("backdrops/glacier.svg" means resources/art/backdrops/glacier.svg).
#pragma once

#include <string_view>

namespace Rimefold {

struct Sprite;

// Null for an empty name or a missing file (logged once by Resources). Main thread only.
const Sprite* ArtSprite(std::string_view fileName);

}  // namespace Rimefold
