// PausePopup: the game's pause menu: resume, restart (after a confirmation),
// leave, help, and the sound and music switches.
//
// The game screen lives above this layer, so it hands in what the popup may
// do to it as a PausedGame each time it opens the popup. The scene sets every
// reference and `nav` before the first frame; the help button is hidden while
// there is no help to open.
#pragma once

#include <functional>

#include "platform/event.h"
#include "ui/ui_popup.h"

namespace Rimefold {

class Button;
class Navigator;
class ToggleSwitch;

// The running game as the pause popup sees it.
struct PausedGame {
    std::function<void()> restart;  // the same game again (GameScreen::Restart)
    std::function<void()> quit;     // save and leave (GameScreen::Quit)
};

class PausePopup : public UIPopup {
public:
    Button* resumeButton = nullptr;
    Button* restartButton = nullptr;
    Button* homeButton = nullptr;
    Button* helpButton = nullptr;
    ToggleSwitch* soundToggle = nullptr;
    ToggleSwitch* musicToggle = nullptr;
    // The game of the last opening; kept after closing.
    PausedGame game;

    Navigator* nav = nullptr;  // openHelp

    void Show(PausedGame g);

    void OnCreate() override;
    void OnOpen() override;

private:
    void AskRestart();
    void Leave();

    Subscription resumeClicked_;
    Subscription restartClicked_;
    Subscription homeClicked_;
    Subscription helpClicked_;
    Subscription soundChanged_;
    Subscription musicChanged_;
};

}  // namespace Rimefold
