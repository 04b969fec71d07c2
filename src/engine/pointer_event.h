// What a behaviour's pointer handlers receive. Positions are screen points:
// pixels from the bottom-left corner, y up (the same numbers as world space).
#pragma once

#include "engine/geometry.h"

namespace Rimefold {

class Node;

enum class PointerEventKind { Down, Up, Click, BeginDrag, Drag, EndDrag, Enter, Exit };

struct PointerEvent {
    PointerEventKind kind = PointerEventKind::Down;
    int pointerId = 0;
    Vec2 position;       // where the pointer is now
    Vec2 pressPosition;  // where it went down
    Vec2 delta;          // movement since the previous pointer event
    bool dragging = false;  // a drag has begun since the press
    Node* target = nullptr;  // the node the pointer hit (before bubbling to a handler)
};

}  // namespace Rimefold
