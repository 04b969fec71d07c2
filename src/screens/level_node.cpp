/*
 * Turns a level's state into its face, number, padlock and stars, and keeps the current level's
 * node beating. Bind resets the node and starts the first beat; OnUpdate starts the next once
 * pulse_ has ended, so that handle keeps beats from overlapping.
 */
#include "screens/level_node.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/button.h"
#include "engine/frame_requests.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "ui/ui_button_fx.h"

namespace Rimefold {

void LevelNode::OnCreate() {
    if (fx == nullptr) fx = GetNode()->GetComponent<UIButtonFx>();
    if (button != nullptr) clicked_ = button->onClick.Subscribe([this] { Clicked.Raise(this); });
}

void LevelNode::Bind(int32_t number, int32_t starCount, bool done, bool current, bool locked) {
    number_ = number;
    locked_ = locked;
    // The current level's sprite wins over the locked one, and doneSprite is the fallback when
    // neither flag is set.
    if (face != nullptr) face->sprite = current ? currentSprite : locked ? lockedSprite : doneSprite;
    if (numberLabel != nullptr) {
        numberLabel->text = std::to_string(number);
        numberLabel->GetNode()->SetActive(true);
    }
    if (lockIcon != nullptr) lockIcon->SetActive(locked);
    if (starsRow != nullptr) starsRow->SetActive(done);
    for (size_t i = 0; i < stars.size(); ++i) {
        if (stars[i] != nullptr) stars[i]->sprite = static_cast<int32_t>(i) < starCount ? starFull : starEmpty;
    }
    Node* node = GetNode();
    // Stop a running beat before the scale is reset, or its next step would overwrite it.
    Tween::Kill(node);
    node->SetLocalScale(1.0f);
    pulse_ = TweenHandle();
    current_ = current;
    if (current_) Pulse();
}

void LevelNode::Pulse() {
    Node* node = GetNode();
    // The half sine is 0 at both ends: scale runs from 1.0 to 1.07 at 0.55 s and back.
    pulse_ = Tween::To(
                 node, PulseSeconds,
                 [node](float k) { node->SetLocalScale(1.0f + PulseAmount * std::sin(std::numbers::pi_v<float> * k)); })
                 .SetEase(Ease::Linear)
                 .SetIdle();
}

void LevelNode::OnUpdate() {
    // One beat at a time, while idle motion plays: the last one ends at rest.
    // The press effect kills the pulse while the node is held; it comes back on release.
    if (!current_ || pulse_.IsPlaying() || !FrameRequests::IdleMotionPlays()) return;
    if (fx != nullptr && fx->Pressed()) return;
    Pulse();
}

}  // namespace Rimefold
