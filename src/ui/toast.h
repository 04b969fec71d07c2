// Toast: a short message box that fades in, waits and fades out. A new
// message replaces the one on screen at once and restarts the timer.
//
// Put the Toast on a holder node that stays active; `box` is a child of it
// (carrying `group`), hidden while no message shows.
#pragma once

#include <string>

#include "engine/behaviour.h"
#include "ui/tween.h"

namespace Rimefold {

class Group;
class Label;
class Node;

class Toast : public Behaviour {
public:
    Node* box = nullptr;     // without a box, toasts are silent
    Label* label = nullptr;
    Group* group = nullptr;  // the box's group; taken from the box (or added) when missing
    TweenHandle hideTween;   // the pending hide timer

    // `text` is already localized.
    void Show(const std::string& text, float seconds);
    bool IsShowing() const;

    void OnCreate() override;

private:
    void TakeGroup();

    bool shown_ = false;
};

}  // namespace Rimefold
