// PopupArt: the few pictures of the result and second-chance popups
// that the shared interface art lacks, drawn here as SVG in the same frosty
// style (gradients in percentages, shadows as shapes) and made once.
#pragma once

namespace Rimefold {

struct Sprite;

namespace PopupArt {

// The header ribbon (980 × 210): gold for a good result, frosted slate for a bad one.
const Sprite* Ribbon(bool good);
// An unearned star's slot: the star's outline sunk into the card.
const Sprite* EmptyStar();
// White hourglass for "out of moves", to sit on a coloured disc.
const Sprite* Hourglass();
// A glossy disc of the second-chance icon.
const Sprite* IconDisc();

}  // namespace PopupArt
}  // namespace Rimefold
