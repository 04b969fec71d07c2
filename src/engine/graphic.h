// Graphic: what images and labels share, a tint colour and whether the
// pointer can hit it. Only graphics are hit by the pointer; a node without
// one is never the target of a hit (its children may be).
#pragma once

#include "engine/color.h"
#include "engine/component.h"

namespace Rimefold {

class Graphic : public Component {
public:
    Color color;                // multiplies the sprite or text; alpha 0 draws nothing but can still be hit
    bool raycastTarget = true;  // false: the pointer passes through to what lies below
};

}  // namespace Rimefold
