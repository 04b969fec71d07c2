// The levels map's nodes, layout and look: a backdrop per chapter, the top bar
// (back, chapter name and span, total stars), the 20 level nodes on a path of
// snow dots, and the paging arrows.
#pragma once

namespace Rimefold {

class LevelsScreen;
struct InterfaceScene;

// Builds it under s.screens, inactive, registers it with s.ui and opens the
// Navigator's way to the map (which also wakes the home screen's levels button).
LevelsScreen* BuildLevelsScreen(InterfaceScene& s);

}  // namespace Rimefold
