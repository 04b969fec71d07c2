/*
 * Turns raw pointer input into calls on behaviours, following one pressed pointer at a time. Press
 * hit-tests the scene and records which nodes will take the up, click and drag events; Move and
 * Release send to those recorded nodes, so a gesture stays with them wherever the pointer goes.
 * The records read as null once their node is gone, and Send ignores a null handler, so events for
 * a destroyed node are dropped.
 */
#include "engine/pointer_dispatcher.h"

#include "engine/behaviour.h"
#include "engine/graphic.h"
#include "engine/group.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace Rimefold {
namespace {

// Looks past the first graphic, which GetComponent would stop at, because a later one may be the
// raycast target.
bool IsPointerTarget(const Node& node) {
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
        if (const auto* g = dynamic_cast<const Graphic*>(node.ComponentAt(i)); g && g->raycastTarget) return true;
    }
    return false;
}

// Children are tried before the node and last to first, the reverse of drawing order, so the first
// hit is the topmost. A child is tested even where it sticks out of its parent's rectangle. A
// group that lets pointers through rules out its node and the whole subtree.
Node* HitSubtree(Node& node, Vec2 screen) {
    if (!node.ActiveInHierarchy()) return nullptr;
    if (const Group* g = node.GetComponent<Group>(); g && !g->blocksPointers) return nullptr;
    for (size_t i = node.ChildCount(); i-- > 0;) {
        if (Node* hit = HitSubtree(*node.Child(i), screen)) return hit;
    }
    if (IsPointerTarget(node) && node.ContainsScreenPoint(screen)) return &node;
    return nullptr;
}

}  // namespace

void PointerDispatcher::NodeHandle::Set(Node* n) {
    node = n;
    ref = n ? n->Ref() : ObjectRef{};
}

Node* PointerDispatcher::HitTest(const Scene& scene, Vec2 screen) {
    for (size_t i = scene.RootCount(); i-- > 0;) {
        if (Node* hit = HitSubtree(*scene.Root(i), screen)) return hit;
    }
    return nullptr;
}

// A null start returns null, so a missed hit test can be passed straight in. Disabled behaviours
// are passed over, which lets the event bubble further up.
Node* PointerDispatcher::FindHandler(Node* start, PointerEventKind kind) {
    for (Node* n = start; n; n = n->Parent()) {
        for (size_t i = 0; i < n->ComponentCount(); ++i) {
            const auto* b = dynamic_cast<const Behaviour*>(n->ComponentAt(i));
            if (b && b->IsActiveAndEnabled() && b->Handles(kind)) return n;
        }
    }
    return nullptr;
}

void PointerDispatcher::Dispatch(const Scene& scene, const InputEvent& event) {
    switch (event.kind) {
        case InputEventKind::PointerDown: Press(scene, event); break;
        case InputEventKind::PointerMove: Move(scene, event); break;
        case InputEventKind::PointerUp: Release(scene, event, false); break;
        case InputEventKind::PointerCancel: Release(scene, event, true); break;
        default: break;
    }
}

void PointerDispatcher::Press(const Scene& scene, const InputEvent& event) {
    if (pressed_) return;  // one pointer at a time: a second finger is ignored
    pressed_ = true;
    dragging_ = false;
    pointerId_ = event.pointerId;
    pressPosition_ = lastPosition_ = event.position;
    delta_ = {};
    Input::SetPointer(true, event.position);
    Node* hit = HitTest(scene, event.position);
    // Runs before Down is sent, so Enter comes first even for a touch that had no earlier move.
    UpdateHover(hit, event.position);
    pressTarget_.Set(hit);
    downHandler_.Set(FindHandler(hit, PointerEventKind::Down));
    upHandler_.Set(FindHandler(hit, PointerEventKind::Up));
    clickHandler_.Set(FindHandler(hit, PointerEventKind::Click));
    // One node gets the whole drag. A node taking BeginDrag wins even over a nearer one that takes
    // only Drag.
    Node* drag = FindHandler(hit, PointerEventKind::BeginDrag);
    dragHandler_.Set(drag ? drag : FindHandler(hit, PointerEventKind::Drag));
    Send(downHandler_.Get(), PointerEventKind::Down, hit, event.position);
}

void PointerDispatcher::Move(const Scene& scene, const InputEvent& event) {
    if (pressed_ && event.pointerId != pointerId_) return;
    delta_ = event.position - lastPosition_;
    lastPosition_ = event.position;
    Input::SetPointer(pressed_, event.position);
    UpdateHover(HitTest(scene, event.position), event.position);
    if (!pressed_) return;
    Node* drag = dragHandler_.Get();
    // Without a drag handler dragging_ stays false, so a long slide that ends on the same click
    // handler still clicks. Comparing squares avoids a square root: with a threshold of 10, a move
    // of (6, 8) gives 36 + 64 = 100 and starts the drag.
    if (!dragging_ && drag) {
        const float threshold = Input::DragThreshold();
        if ((event.position - pressPosition_).SquaredLength() >= threshold * threshold) {
            dragging_ = true;
            Send(drag, PointerEventKind::BeginDrag, pressTarget_.Get(), event.position);
        }
    }
    // The move that starts a drag also sends its first Drag. The handle is read again because
    // BeginDrag may have destroyed the node.
    if (dragging_) Send(dragHandler_.Get(), PointerEventKind::Drag, pressTarget_.Get(), event.position);
}

void PointerDispatcher::Release(const Scene& scene, const InputEvent& event, bool cancelled) {
    if (!pressed_ || event.pointerId != pointerId_) return;
    delta_ = event.position - lastPosition_;
    lastPosition_ = event.position;
    Node* hit = cancelled ? nullptr : HitTest(scene, event.position);
    Send(upHandler_.Get(), PointerEventKind::Up, hit, event.position);
    Node* click = clickHandler_.Get();
    // Handlers are compared, not hit nodes: pressing a button's label and releasing on its icon
    // still clicks the button.
    if (!cancelled && click && !dragging_ && FindHandler(hit, PointerEventKind::Click) == click) {
        Send(click, PointerEventKind::Click, hit, event.position);
    }
    if (dragging_) Send(dragHandler_.Get(), PointerEventKind::EndDrag, hit, event.position);
    // Cleared after EndDrag, which therefore still reports dragging as true; the Exit sent below
    // reports false.
    pressed_ = false;
    dragging_ = false;
    pressTarget_.Set(nullptr);
    downHandler_.Set(nullptr);
    upHandler_.Set(nullptr);
    clickHandler_.Set(nullptr);
    dragHandler_.Set(nullptr);
    Input::SetPointer(false, event.position);
    UpdateHover(nullptr, event.position);  // a lifted finger leaves whatever it was over
}

void PointerDispatcher::UpdateHover(Node* hit, Vec2 position) {
    Node* old = hovered_.Get();
    if (old == hit) return;
    hovered_.Set(hit);
    Node* oldExit = FindHandler(old, PointerEventKind::Exit);
    // Moving between two plain children of one button finds the same handler for both, so the
    // button gets neither Exit nor Enter.
    if (oldExit && oldExit != FindHandler(hit, PointerEventKind::Exit)) {
        Send(oldExit, PointerEventKind::Exit, old, position);
    }
    Node* newEnter = FindHandler(hit, PointerEventKind::Enter);
    if (newEnter && newEnter != FindHandler(old, PointerEventKind::Enter)) {
        Send(newEnter, PointerEventKind::Enter, hit, position);
    }
}

void PointerDispatcher::Send(Node* handler, PointerEventKind kind, Node* target, Vec2 position) {
    if (!handler) return;
    receivers_.clear();
    for (size_t i = 0; i < handler->ComponentCount(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(handler->ComponentAt(i));
        if (b && b->IsActiveAndEnabled() && b->Handles(kind)) receivers_.push_back(b);
    }
    PointerEvent e;
    e.kind = kind;
    e.pointerId = pointerId_;
    e.position = position;
    e.pressPosition = pressPosition_;
    e.delta = delta_;
    e.dragging = dragging_;
    e.target = target;
    for (size_t i = 0; i < receivers_.size(); ++i) {
        Behaviour* b = receivers_[i];
        switch (kind) {
            case PointerEventKind::Down: b->OnPointerDown(e); break;
            case PointerEventKind::Up: b->OnPointerUp(e); break;
            case PointerEventKind::Click: b->OnPointerClick(e); break;
            case PointerEventKind::BeginDrag: b->OnBeginDrag(e); break;
            case PointerEventKind::Drag: b->OnDrag(e); break;
            case PointerEventKind::EndDrag: b->OnEndDrag(e); break;
            case PointerEventKind::Enter: b->OnPointerEnter(e); break;
            case PointerEventKind::Exit: b->OnPointerExit(e); break;
        }
    }
}

}  // namespace Rimefold
