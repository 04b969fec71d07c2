// Behaviour: the base of every game object's logic.
//
// Moments, in the order the engine calls them:
//   OnCreate   once, the first time the node is active in the hierarchy at or
//              after the frame start that follows AddComponent (so code that
//              builds a scene can set fields after AddComponent returns);
//   OnEnable   after OnCreate, and whenever the behaviour becomes enabled and
//              its node active in the hierarchy;
//   OnStart    once, before the first OnUpdate;
//   OnUpdate   every frame while enabled and active;
//   OnLateUpdate every frame after every OnUpdate and the tween step;
//   OnDisable  when it stops being enabled or active, and before OnDestroy;
//   OnDestroy  once, when its node is destroyed (if OnCreate ran).
// OnPause/OnResume/OnQuit reach every created behaviour, active or not.
//
// Pointer handlers: override Handles() to say which kinds this behaviour takes.
// An event goes to the nearest node, starting at the node hit and walking up to
// its ancestors, that carries an enabled behaviour taking that kind; every such
// behaviour of that node receives it.
#pragma once

#include "engine/component.h"
#include "engine/pointer_event.h"

namespace Rimefold {

class Behaviour : public Component {
public:
    bool Enabled() const { return enabled_; }
    // Runs OnEnable/OnDisable at once when the effective state changes.
    void SetEnabled(bool enabled);
    // Enabled, node active in the hierarchy and created.
    bool IsActiveAndEnabled() const;

    virtual bool Handles(PointerEventKind) const { return false; }

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The node's rectangle changed size since the last layout (checked once per frame).
    virtual void OnRectSizeChanged() {}
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void OnQuit() {}

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}

private:
    friend class Node;
    friend class Scene;
    bool enabled_ = true;
    bool created_ = false;
    bool wakeAllowed_ = false;  // a frame start has passed since AddComponent
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
};

}  // namespace Rimefold
