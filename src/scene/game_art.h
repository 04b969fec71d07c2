// GameArt: the pictures of the board, tray, goal panel and particles, read from
// resources/art/game/<name>.svg.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace Rimefold {

struct Sprite;

// The art named `name` ("cell", "gem_2", "sparkle"); null (logged once) when the file is missing.
const Sprite* GameArt(std::string_view name);
// Gem kinds 1 to 3.
std::array<const Sprite*, 3> GemArt();
// Every confetti piece there is art for.
std::vector<const Sprite*> ConfettiArt();

}  // namespace Rimefold
