// Logo: the game's emblem (resources/art/logo.svg) with the name written over
// its banner, shared by the loading and home screens.
#pragma once

#include "engine/geometry.h"

namespace Rimefold {

class Node;

// A node of width `width` (height follows the art) at `position` from `anchor`;
// scale it to animate the whole logo.
Node* AddLogo(Node* parent, Vec2 anchor, Vec2 position, float width);

}  // namespace Rimefold
