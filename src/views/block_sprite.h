// BlockSprite: the picture of one block tone in the selected skin, read afresh
// on every call (the player may switch skins between two draws).
#pragma once

#include <string>

namespace Rimefold {

struct Sprite;

// The skin's picture for `tone` (clamped into the skin's list); null when there
// is no skin, the skin lists no blocks or the file is missing (logged once).
// With colour-blind marks on, the picture carries the tone's mark.
const Sprite* BlockSprite(int tone);

// The art file of the colour-blind mark of `tone` (0 to 6), under resources/art.
std::string MarkFile(int tone);

}  // namespace Rimefold
