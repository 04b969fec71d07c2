// UIButtonFx: the press effect of a button: it shrinks while pressed, springs
// back with a little overshoot on release, and clicks and ticks on a click.
// The button's own click action is separate; this only adds feedback.
#pragma once

#include "engine/behaviour.h"
#include "engine/geometry.h"

namespace Rimefold {

class Button;

class UIButtonFx : public Behaviour {
public:
    float pressedScale = 0.92f;
    bool clickSound = true;
    bool haptic = true;
    Vec3 baseScale{1.0f, 1.0f, 1.0f};  // the node's scale when created
    Button* selectable = nullptr;      // the button on the same node; found on creation when not set

    bool Interactable() const;
    bool Pressed() const { return pressed_; }

    // A new resting scale (the armed booster grows to 1.12); springs to it unless pressed.
    void SetRestScale(Vec3 scale);

    bool Handles(PointerEventKind kind) const override;
    void OnCreate() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;

private:
    void Release();

    bool pressed_ = false;
};

}  // namespace Rimefold
