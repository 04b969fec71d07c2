// SetUsable: lets a button be tapped or not; one that cannot be is faded to
// `fadedAlpha` through the group on its node (when it has one), so players
// see it is shut.
#pragma once

namespace Rimefold {

class Button;

// `button` may be null.
void SetUsable(Button* button, bool usable, float fadedAlpha);

}  // namespace Rimefold
