/*
 * Keeps the on/off state and mirrors it in the track's picture and the knob's place; taps and code
 * share one setter, and the tap adds feedback and the event.
 */
#include "ui/toggle_switch.h"

#include "engine/image.h"
#include "engine/node.h"
#include "ui/tween_ext.h"
#include "ui/ui_feedback.h"

namespace Rimefold {

void ToggleSwitch::Set(bool on, bool instant) {
    on_ = on;
    if (track != nullptr) track->sprite = on ? onSprite : offSprite;
    if (knob == nullptr) return;
    // A slide still under way would otherwise keep pulling the knob off its new place.
    Tween::Kill(knob);
    const Vec2 to{on ? knobTravel : -knobTravel, knob->AnchoredPosition().y};
    if (instant) {
        knob->SetAnchoredPosition(to);
    } else {
        TweenExt::TweenPos(knob, to, 0.2f, Ease::OutBack);
    }
}

void ToggleSwitch::OnPointerClick(const PointerEvent&) {
    Set(!on_, false);
    UIFeedback::Play(Sfx::Click, 1.0f, 1.0f);
    if (haptic) UIFeedback::Vibrate(HapticStrength::Light);
    Changed.Raise(on_);
}

}  // namespace Rimefold
