/*
 * Pointer events drive one scale animation on the button's own node: an accepted press shrinks it,
 * and lifting or leaving springs it back. pressed_ links the two halves, so a release without a
 * press does nothing. Each new animation first kills the node's running tweens, so two never
 * compete for the scale.
 */
#include "ui/ui_button_fx.h"

#include "engine/button.h"
#include "engine/node.h"
#include "ui/tween_ext.h"
#include "ui/ui_feedback.h"

namespace Rimefold {

bool UIButtonFx::Interactable() const { return selectable == nullptr || selectable->IsInteractable(); }

bool UIButtonFx::Handles(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::Up || kind == PointerEventKind::Exit ||
           kind == PointerEventKind::Click;
}

void UIButtonFx::OnCreate() {
    baseScale = GetNode()->LocalScale();
    if (selectable == nullptr) selectable = GetNode()->GetComponent<Button>();
}

void UIButtonFx::OnDisable() {
    // The scale is set directly, so a node disabled in mid-press is back at rest size.
    pressed_ = false;
    Tween::Kill(GetNode());
    GetNode()->SetLocalScale(baseScale);
}

void UIButtonFx::OnPointerDown(const PointerEvent&) {
    if (!Interactable()) return;
    pressed_ = true;
    Tween::Kill(GetNode());
    TweenExt::TweenScale(GetNode(), baseScale * pressedScale, 0.08f, Ease::OutQuad);
}

void UIButtonFx::OnPointerUp(const PointerEvent&) { Release(); }

void UIButtonFx::OnPointerExit(const PointerEvent&) {
    if (pressed_) Release();
}

void UIButtonFx::OnPointerClick(const PointerEvent&) {
    if (!Interactable()) return;
    if (clickSound) UIFeedback::Play(Sfx::Click, 1.0f, 1.0f);
    if (haptic) UIFeedback::Vibrate(HapticStrength::Light);
}

void UIButtonFx::Release() {
    if (!pressed_) return;
    pressed_ = false;
    Tween::Kill(GetNode());
    TweenExt::TweenScale(GetNode(), baseScale, 0.25f, Ease::OutBack);
}

void UIButtonFx::SetRestScale(Vec3 scale) {
    // The length is squared, so changes under 0.00001 do not restart the spring.
    if ((scale - baseScale).SquaredLength() < 1e-10f) return;
    baseScale = scale;
    // Release will spring to the new baseScale later.
    if (pressed_) return;
    Tween::Kill(GetNode());
    TweenExt::TweenScale(GetNode(), scale, 0.2f, Ease::OutBack);
}

}  // namespace Rimefold
