// AdArt: the pictures of the placeholder ads, drawn here as SVG in the
// game's frosty style (gradients in percentages, shadows as shapes) and made once.
#pragma once

namespace Rimefold {

struct Sprite;

namespace AdArt {

// The sunk frosty track of the countdown ring (320 × 320).
const Sprite* RingTrack();
// The ice-blue ring that sweeps away as the countdown runs, the same size.
const Sprite* RingFill();
// The banner strip's face: frosted white with a light top edge and a soft
// shadow cast upward onto the screen above (168 high, the top 18 shadow),
// stretched across whatever width it is given.
const Sprite* BannerFace();

}  // namespace AdArt
}  // namespace Rimefold
