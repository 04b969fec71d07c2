// BoardSettingsPopup: the player on the daily board: the nickname (a new made-up one, or
// one pasted from the clipboard within the board's rules), whether daily results are
// shared, and deleting every entry the player has on the board.
//
// Reached from the settings and from the board popup while a board is configured.
#pragma once

#include "platform/event.h"
#include "ui/ui_popup.h"

namespace Rimefold {

class Button;
class Label;
class ToggleSwitch;

class BoardSettingsPopup : public UIPopup {
public:
    Label* nameLabel = nullptr;
    Button* newNameButton = nullptr;
    Button* pasteNameButton = nullptr;
    ToggleSwitch* shareToggle = nullptr;
    Button* deleteButton = nullptr;

    // Takes the clipboard's text as the nickname, or says why it cannot be one.
    void PasteName();
    // Asks first, then deletes the player's entries from the board and says how it went.
    void AskToDelete();

    void OnCreate() override;
    void OnOpen() override;

private:
    void Refresh();

    Subscription newNameClicked_;
    Subscription pasteClicked_;
    Subscription shareChanged_;
    Subscription deleteClicked_;
    Subscription boardChanged_;
};

}  // namespace Rimefold
