// UIPopup: the base of every popup. Popups open above the current screen and
// stack; the newest draws on top and gets the back key first.
//
// A popup is closed (inactive), open (in the manager's stack), or closing
// (fading out, already out of the stack and deaf to pointers).
// Subclasses that override OnCreate must call UIPopup::OnCreate first; their
// own showing operations fill the content and then call Open().
#pragma once

#include "engine/behaviour.h"
#include "platform/event.h"

namespace Rimefold {

class Button;
class Group;
class Node;

class UIPopup : public Behaviour {
public:
    Node* panel = nullptr;              // the card that scales in and out; may be null
    Button* closeButton = nullptr;      // may be null
    Button* backgroundButton = nullptr; // the dimmed backdrop; may be null
    bool closable = true;               // whether the backdrop and the back key close it
    Group* group = nullptr;             // taken from the popup's node, or added

    bool IsOpen() const { return open_; }

    // Opens with animation and sound; opening an open popup replays it and brings it to the top.
    void Open();
    // Both do nothing when the popup is not open.
    void Close();
    void CloseInstant();

    void OnCreate() override;
    virtual void OnOpen() {}
    virtual void OnClose() {}
    // Closes if closable; always true, so the back key never falls through a popup.
    virtual bool OnBack();

private:
    void TakeGroup();
    void Teardown();

    bool open_ = false;
    Subscription closeClicked_;
    Subscription backgroundClicked_;
};

}  // namespace Rimefold
