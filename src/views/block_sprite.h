// BlockSprite: the picture of one block tone in the selected skin, read afresh
// on every call (the player may switch skins between two draws).
#pragma once

namespace Rimefold {

struct Sprite;

// The skin's picture for `tone` (clamped into the skin's list). While the skin's
// file is missing, a built-in glossy block of the tone's colour stands in, so a
// board never shows holes. Null when there is no skin or the skin lists no blocks.
const Sprite* BlockSprite(int tone);

}  // namespace Rimefold
