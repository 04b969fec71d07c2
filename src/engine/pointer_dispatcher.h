// PointerDispatcher: turns raw pointer events into behaviour events.
//
// Hit-testing walks the drawing order from the top: the first active graphic
// whose rectangle holds the point, is a pointer target, and has no group
// above it that lets pointers through, is hit. Events then bubble from the hit
// node to the nearest ancestor with a behaviour that takes them.
//
// Press: Down goes to the press handler. Moving beyond Input::DragThreshold
// starts a drag: BeginDrag, then Drag for every move, EndDrag on release, all
// to the drag handler found at the press (the pointer is captured, wherever it
// goes). Release: Up goes to the press handler; Click goes to the click
// handler found at the press if the release hits the same handler and no drag
// was taken by a drag handler. Enter and Exit follow the node under the
// pointer; a release counts as leaving (as a finger does).
#pragma once

#include <vector>

#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/pointer_event.h"

namespace Rimefold {

class Node;
class Scene;
class Behaviour;

class PointerDispatcher {
public:
    // The topmost node hit at `screen`, or null.
    static Node* HitTest(const Scene& scene, Vec2 screen);
    // The node from `start` upwards that takes `kind`, or null.
    static Node* FindHandler(Node* start, PointerEventKind kind);

    PointerDispatcher() { receivers_.reserve(8); }
    // Pointer events only; other kinds are ignored.
    void Dispatch(const Scene& scene, const InputEvent& event);

private:
    // A node reference that turns null once the node is destroyed.
    struct NodeHandle {
        Node* node = nullptr;
        ObjectRef ref;
        Node* Get() const { return ref.Alive() ? node : nullptr; }
        void Set(Node* n);
    };

    void Press(const Scene& scene, const InputEvent& event);
    void Move(const Scene& scene, const InputEvent& event);
    void Release(const Scene& scene, const InputEvent& event, bool cancelled);
    void Send(Node* handler, PointerEventKind kind, Node* target, Vec2 position);
    void UpdateHover(Node* hit, Vec2 position);

    bool pressed_ = false;
    int pointerId_ = 0;
    bool dragging_ = false;
    Vec2 pressPosition_;
    Vec2 lastPosition_;
    Vec2 delta_;
    NodeHandle pressTarget_;  // node hit at the press
    NodeHandle downHandler_;
    NodeHandle upHandler_;
    NodeHandle clickHandler_;
    NodeHandle dragHandler_;
    NodeHandle hovered_;  // node under the pointer
    std::vector<Behaviour*> receivers_;  // reused while sending
};

}  // namespace Rimefold
