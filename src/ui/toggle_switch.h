// ToggleSwitch: an on/off switch. A tap anywhere on it flips it with a slide,
// a click and a tick, then raises Changed; setting it from code (the stored
// setting) is silent. There is no disabled state.
#pragma once

#include "engine/behaviour.h"
#include "platform/event.h"

namespace Rimefold {

class Image;
class Node;
struct Sprite;

class ToggleSwitch : public Behaviour {
public:
    Image* track = nullptr;            // may be null
    Node* knob = nullptr;              // may be null; slides along x
    const Sprite* onSprite = nullptr;  // the track's picture when on
    const Sprite* offSprite = nullptr;
    float knobTravel = 36.0f;          // the knob sits at +travel when on, −travel when off
    // The light tick of a tap; the vibration switch goes without it, so that
    // switching vibration off is still and switching it on gives only its sample.
    bool haptic = true;

    Event<bool> Changed;

    bool IsOn() const { return on_; }
    // Raises nothing.
    void Set(bool on, bool instant = true);

    bool Handles(PointerEventKind kind) const override { return kind == PointerEventKind::Click; }
    void OnPointerClick(const PointerEvent&) override;

private:
    bool on_ = false;
};

}  // namespace Rimefold
