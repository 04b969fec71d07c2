// Toast: a short message box that fades in, waits and fades out. A new
// message replaces the one on screen at once and restarts the timer.
//
// A toast may carry one action (an "Undo"): a button on the box that runs it
// once and hides the toast at once. While it shows, the box takes the taps on
// it; a toast without an action never eats a tap meant for the screen.
//
// Put the Toast on a holder node that stays active; `box` is a child of it
// (carrying `group`), hidden while no message shows.
#pragma once

#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "platform/event.h"
#include "ui/tween.h"

namespace Rimefold {

class Button;
class Group;
class Label;
class Node;

class Toast : public Behaviour {
public:
    Node* box = nullptr;  // without a box, toasts are silent
    Label* label = nullptr;
    Group* group = nullptr;  // the box's group; taken from the box (or added) when missing
    TweenHandle hideTween;   // the pending hide timer
    // Optional: the action's button (hidden without one), its caption, and the text's
    // box, whose right inset makes room for the button.
    Button* actionButton = nullptr;
    Label* actionLabel = nullptr;
    Node* textArea = nullptr;
    float textInset = 0.0f;        // the text's right inset without an action
    float textInsetAction = 0.0f;  // and beside the action's button

    // `text` is already localized.
    void Show(const std::string& text, float seconds);
    // The same with an action; `actionText` is already localized.
    void Show(const std::string& text, float seconds, const std::string& actionText, std::function<void()> action);
    bool IsShowing() const;
    // Stands the box `fromTop` units below the top of the holder (the safe area).
    void PlaceAt(float fromTop);
    bool HasAction() const { return static_cast<bool>(action_); }

    void OnCreate() override;

private:
    void TakeGroup();
    void RunAction();
    void Hide();

    bool shown_ = false;
    std::function<void()> action_;
    Subscription actionClicked_;
};

}  // namespace Rimefold
