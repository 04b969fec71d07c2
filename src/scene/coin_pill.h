// A coin balance in a pill: the coin icon and a counter that follows the
// wallet. Tapping it opens the shop.
#pragma once

#include "engine/geometry.h"

namespace Rimefold {

class Node;

// A pill of `size` on `parent`, anchored at `anchor`; returns its node.
Node* AddCoinPill(Node* parent, Vec2 anchor, Vec2 position, Vec2 size);

}  // namespace Rimefold
