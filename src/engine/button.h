// Button: runs its click actions when the pointer is pressed and released on
// it (or on its children) without a drag starting elsewhere. A button that is
// not interactable, or lies under a non-interactable group, still takes the
// hit (nothing under it is clicked) but raises nothing.
#pragma once

#include "engine/behaviour.h"
#include "platform/event.h"

namespace Rimefold {

class Button : public Behaviour {
public:
    Event<> onClick;
    bool interactable = true;

    // Its own flag and every group above it.
    bool IsInteractable() const;

    bool Handles(PointerEventKind kind) const override { return kind == PointerEventKind::Click; }
    void OnPointerClick(const PointerEvent&) override;
};

}  // namespace Rimefold
