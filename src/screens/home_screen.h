// HomeScreen: the hub of the game. Starts or continues Classic, opens the
// levels map and the menus, shows the best score, and each time it shows may
// open one popup by itself: pending coins first, then the save notice (once a
// run), then the daily reward for a player who has finished a game.
//
// The scene sets every reference and `nav` before the first frame; buttons
// whose Navigator entry is empty are hidden (the levels button stays visible
// but inactive).
#pragma once

#include <array>

#include "platform/event.h"
#include "ui/ui_screen.h"

namespace Rimefold {

class Button;
class Label;
class Navigator;
class Node;

class HomeScreen : public UIScreen {
public:
    Button* classicButton = nullptr;
    Label* classicLabel = nullptr;
    Button* levelsButton = nullptr;
    Label* levelsLabel = nullptr;
    Label* bestLabel = nullptr;
    Button* settingsButton = nullptr;
    Button* shopButton = nullptr;
    Button* themesButton = nullptr;
    Button* dailyButton = nullptr;
    Node* dailyBadge = nullptr;
    Button* helpButton = nullptr;
    Button* challengeButton = nullptr;  // the daily challenge
    Button* boardButton = nullptr;      // optional: the daily board, shown while one is configured
    Label* challengeLabel = nullptr;    // today's best, or what the challenge is
    Button* statsButton = nullptr;
    Button* pasteButton = nullptr;      // plays a game code from the clipboard
    Node* logo = nullptr;  // optional
    // The save notice has been shown in this run; never reset.
    static inline bool noticeShown = false;

    Navigator* nav = nullptr;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnShow() override;

    // Redraws the captions, the best scores and the daily badge from the player record.
    void Refresh();
    // A toast for a restored save, a confirmation for a reset one; sets noticeShown.
    void ShowSaveNotice();

private:
    void WireButtons();
    void OpenFirstDuePopup();

    Subscription languageChanged_;
    std::array<Subscription, 11> clicks_;  // one per button, in field order
};

}  // namespace Rimefold
