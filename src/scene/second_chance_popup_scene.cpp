/*
 * Builds the popup that offers to continue a game for coins, an ad or a booster, or to give up.
 * One layout serves different cases: the SecondChancePopup holds two icons to choose from, and the
 * message and price labels start without a text key, for the popup to fill in.
 */
#include "scene/second_chance_popup_scene.h"

#include "engine/image.h"
#include "engine/node.h"
#include "scene/interface_scene.h"
#include "scene/popup_art.h"
#include "scene/style.h"
#include "screens/second_chance_popup.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

using Style::ButtonLook;

constexpr Vec2 PanelSize{900, 1180};

}  // namespace

SecondChancePopup* BuildSecondChancePopup(InterfaceScene& s) {
    Node* node = s.popups->AddChild("SecondChancePopup");
    auto* popup = node->AddComponent<SecondChancePopup>();
    popup->nav = s.nav;
    // The shell comes first because backgroundButton is cleared afterwards; in the reverse order
    // the shell could set it again.
    const Style::PopupShell shell = Style::AddPopupShell(popup, node, PanelSize, false);
    // The offers hang from the panel's top and the give-up button stands on its bottom, so a
    // taller panel opens room between them.
    Style::LetPanelGrow(shell.panel);
    // A stray tap beside the offer must not throw the game away: only the
    // give-up button and the back key decline it.
    popup->backgroundButton = nullptr;
    popup->titleLabel = shell.title;
    Node* panel = shell.panel;

    Node* disc = Style::Place(panel, "Disc", {0.5f, 1}, {0, -340}, {280, 280});
    Style::AddImage(disc, PopupArt::IconDisc());
    // The disc's face is centred 6 of 256 units above the picture's middle, about 6.6 at this
    // size, so the icon is raised to match.
    Node* icon = Style::Place(disc, "Icon", {0.5f, 0.5f}, {0, 8}, {150, 150});
    popup->thawIcon = Style::UiArt("icon_snowflake");
    popup->movesIcon = PopupArt::Hourglass();
    popup->icon = Style::AddImage(icon, popup->movesIcon);
    // Two different pictures share this square slot, and each keeps its own proportions.
    popup->icon->preserveAspect = true;

    Node* message = Style::Place(panel, "Message", {0.5f, 1}, {0, -575}, {760, 150});
    popup->messageLabel = Style::AddLabel(message, "Text", "", {Style::BodySize, Style::Ink, TextAlign::Center,
                                                                FontWeight::Bold, true});

    Style::StyledButton coins =
        Style::AddButton(panel, "CoinsButton", ButtonLook::Gold, {0.5f, 1}, {0, -775}, {640, 190}, "icon_coin");
    coins.label->fontSize = 70;
    popup->coinsButton = coins.button;
    popup->priceLabel = coins.label;

    Style::StyledButton ad =
        Style::AddButton(panel, "AdButton", ButtonLook::Primary, {0.5f, 1}, {0, -960}, {640, 160}, "icon_ad");
    Style::BindKey(ad.label, "watch_ad");
    popup->adButton = ad.button;

    // This covers nearly the same strip as the ad button, 895 to 1055 below the top against 880 to
    // 1040, so at these positions only one of them can be shown.
    Style::StyledButton booster =
        Style::AddButton(panel, "BoosterButton", ButtonLook::Mint, {0.5f, 1}, {0, -975}, {640, 160});
    Style::BindKey(booster.label, "use_booster");
    popup->boosterButton = booster.button;

    Style::StyledButton giveUp =
        Style::AddButton(panel, "GiveUpButton", ButtonLook::Secondary, {0.5f, 0}, {0, 130}, {480, 140});
    Style::BindKey(giveUp.label, "no_thanks");
    popup->giveUpButton = giveUp.button;

    s.ui->popups.push_back(popup);
    return popup;
}

}  // namespace Rimefold
