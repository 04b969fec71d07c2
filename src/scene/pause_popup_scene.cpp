/*
 * Builds the pause popup from a shared shell, a card with two switches and the buttons, storing
 * each control in the PausePopup. It then hooks the popup to the game screen, so the restart and
 * quit actions arrive with the running game each time it opens and are not fixed here.
 */
#include "scene/pause_popup_scene.h"

#include <string>

#include "engine/image.h"
#include "engine/node.h"
#include "game/game_screen.h"
#include "scene/game_art.h"
#include "scene/interface_scene.h"
#include "scene/switch_row.h"
#include "scene/style.h"
#include "screens/pause_popup.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

using Style::ButtonLook;

constexpr Vec2 PanelSize{900, 970};

void BuildSwitches(PausePopup* popup, Node* panel) {
    Node* card = Style::Place(panel, "Settings", {0.5f, 1}, {0, -330}, {760, 300});
    Style::AddImage(card, Style::RoundedRect({760, 300}, Style::RadiusCard, Style::Frost));
    // Row positions count down from the card's top. The line lies at 150, the middle of the 300
    // high card, with the rows 70 above and 70 below it.
    popup->soundToggle = AddSwitchRow(card, "Sound", "sound", -80);
    Node* line = Style::Place(card, "Line", {0.5f, 0.5f}, {0, 0}, {680, 4});
    Style::AddImage(line, Style::RoundedRect({680, 4}, 2, Style::Ice.WithAlpha(0.6f)));
    popup->musicToggle = AddSwitchRow(card, "Music", "music", -220);
}

void BuildButtons(PausePopup* popup, Node* panel) {
    Style::StyledButton resume =
        Style::AddButton(panel, "ResumeButton", ButtonLook::Primary, {0.5f, 1}, {0, -600}, {660, 200}, "icon_play");
    resume.label->fontSize = 70;
    Style::BindKey(resume.label, "resume");
    popup->resumeButton = resume.button;

    // The pair lines up with the resume button: two buttons 320 wide, centred 170 either side of
    // the middle, span 660 with a gap of 20.
    Style::StyledButton restart =
        Style::AddButton(panel, "RestartButton", ButtonLook::Secondary, {0.5f, 1}, {-170, -800}, {320, 150});
    Style::BindKey(restart.label, "restart");
    popup->restartButton = restart.button;

    Style::StyledButton home =
        Style::AddButton(panel, "HomeButton", ButtonLook::Secondary, {0.5f, 1}, {170, -800}, {320, 150});
    Style::BindKey(home.label, "home");
    popup->homeButton = home.button;

    // In the band's free corner, opposite the close button.
    Style::StyledButton help =
        Style::AddRoundButton(panel, "HelpButton", "icon_help", {0, 1}, {78, -82}, 104);
    popup->helpButton = help.button;
}

}  // namespace

PausePopup* BuildPausePopup(InterfaceScene& s) {
    Node* node = s.popups->AddChild("PausePopup");
    auto* popup = node->AddComponent<PausePopup>();
    popup->nav = s.nav;
    const Style::PopupShell shell = Style::AddPopupShell(popup, node, PanelSize, true);
    Style::BindKey(shell.title, "paused");
    BuildSwitches(popup, shell.panel);
    BuildButtons(popup, shell.panel);
    s.ui->popups.push_back(popup);
    // The game screen's pause button and back key open it with the running game.
    if (auto* game = s.ui->Screen<GameScreen>()) {
        // The hook is set only if the game screen is already registered, so that screen has to be
        // built first. Both actions hold the game by reference, so it must outlive their use by
        // the popup.
        game->openPause = [popup](GameScreen& g) {
            popup->Show({[&g] { g.Restart(); }, [&g] { g.Quit(); }});
        };
    }
    return popup;
}

}  // namespace Rimefold
