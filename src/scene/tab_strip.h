// Two tabs on a track, the highlight sliding under the chosen one. Shared by
// the board popup (today, yesterday) and the themes popup (blocks, backdrops).
#pragma once

#include <array>

namespace Rimefold {

class Node;
class SegmentedControl;

// A strip anchored to the top of `panel`, its centre `y` from the top; the
// tabs' nodes are named `names`, their captions left for the popup to set.
SegmentedControl* AddTabStrip(Node* panel, float y, const std::array<const char*, 2>& names);

}  // namespace Rimefold
