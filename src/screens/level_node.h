// LevelNode: one level button on the levels map: its face (done, current or
// locked), its number, the stars it earned and a padlock. The current level
// pulses gently while idle motion plays (FrameRequests), until it is pressed, and again after release.
//
// Sits on the button's node; the scene sets every reference before creation
// (`fx` is found on the same node when not set).
#pragma once

#include <array>
#include <cstdint>

#include "engine/behaviour.h"
#include "platform/event.h"
#include "ui/tween.h"

namespace Rimefold {

class Button;
class Image;
class Label;
class Node;
class UIButtonFx;
struct Sprite;

class LevelNode : public Behaviour {
public:
    static constexpr float PulseSeconds = 1.1f;
    static constexpr float PulseAmount = 0.07f;

    Button* button = nullptr;
    Image* face = nullptr;
    const Sprite* doneSprite = nullptr;
    const Sprite* currentSprite = nullptr;
    const Sprite* lockedSprite = nullptr;
    Label* numberLabel = nullptr;
    std::array<Image*, 3> stars{};
    const Sprite* starFull = nullptr;
    const Sprite* starEmpty = nullptr;
    Node* starsRow = nullptr;
    Node* lockIcon = nullptr;
    UIButtonFx* fx = nullptr;  // optional

    // Raised with this node when its button is clicked, locked or not.
    Event<LevelNode*> Clicked;

    int32_t Number() const { return number_; }
    bool Locked() const { return locked_; }
    bool Current() const { return current_; }
    bool Pulsing() const { return pulse_.IsPlaying(); }

    // Shows level `number`: exactly one of done, current and locked is expected.
    void Bind(int32_t number, int32_t starCount, bool done, bool current, bool locked);
    // Starts one beat of the current level's pulse.
    void Pulse();

    void OnCreate() override;
    void OnUpdate() override;

private:
    int32_t number_ = 0;
    bool locked_ = false;
    bool current_ = false;
    TweenHandle pulse_;
    Subscription clicked_;
};

}  // namespace Rimefold
