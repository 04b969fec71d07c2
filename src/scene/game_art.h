// GameArt: the pictures of the board, tray, goal panel and particles, read from
// resources/art/game/<name>.svg. While a file is missing a built-in drawing of
// the same subject stands in, so the game never shows a hole.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace Rimefold {

struct Sprite;

// The art named `name` ("cell", "gem_2", "sparkle"), or its built-in stand-in;
// null only for a name that has neither.
const Sprite* GameArt(std::string_view name);
// Gem kinds 1 to 3.
std::array<const Sprite*, 3> GemArt();
// Every confetti piece.
std::vector<const Sprite*> ConfettiArt();

}  // namespace Rimefold
