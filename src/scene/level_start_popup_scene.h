// The level start popup's nodes and look: the level's title on the band, the
// hard tag, the miniature of the layout, a row of goal chips, the move limit
// and a big play button.
#pragma once

namespace Rimefold {

class LevelStartPopup;
struct InterfaceScene;

// Builds it under s.popups, inactive, registers it with s.ui and opens the
// Navigator's way to it (the result popup's next level goes through it).
LevelStartPopup* BuildLevelStartPopup(InterfaceScene& s);

}  // namespace Rimefold
