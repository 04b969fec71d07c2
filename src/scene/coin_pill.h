// A coin balance in a pill: the coin icon and a counter that follows the
// wallet. Outside the shop a plus badge says that a tap opens the shop.
#pragma once

#include "engine/geometry.h"

namespace Rimefold {

class Node;

// A pill of `size` on `parent`, anchored at `anchor`; returns its node.
// `opensShop`: the pill is a button to the shop (false in the shop itself).
Node* AddCoinPill(Node* parent, Vec2 anchor, Vec2 position, Vec2 size, bool opensShop);

}  // namespace Rimefold
