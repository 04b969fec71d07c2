// BlockSprite: the picture of one block tone in the selected skin, read afresh
// on every call (the player may switch skins between two draws).
#pragma once

namespace Rimefold {

struct Sprite;

// The skin's picture for `tone` (clamped into the skin's list); null when there
// is no skin, the skin lists no blocks or the file is missing (logged once).
const Sprite* BlockSprite(int tone);

}  // namespace Rimefold
