/*
 * Builds one reusable dialog with a title, a message and two buttons, whose texts are left for the
 * popup to fill on each use. Besides the buttons and labels, the popup receives the buttons' face
 * images and three sets of art and ink, which is what it takes to restyle either button later. As
 * built, OK has the primary look and Cancel the secondary one.
 */
#include "scene/confirm_popup_scene.h"

#include "engine/image.h"
#include "engine/node.h"
#include "ui/stretchable_svg.h"
#include "scene/interface_scene.h"
#include "scene/style.h"
#include "ui/confirm_popup.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

// At 205 either side of the middle, two buttons 390 wide leave 20 between them and 50 to the edges
// of the 900 wide panel.
constexpr Vec2 ButtonSize{390, 150};

}  // namespace

ConfirmPopup* BuildConfirmPopup(InterfaceScene& s) {
    Node* node = s.popups->AddChild("ConfirmPopup");
    auto* popup = node->AddComponent<ConfirmPopup>();
    const Style::PopupShell shell = Style::AddPopupShell(popup, node, {900, 760}, true);
    popup->titleLabel = shell.title;

    Node* message = Style::Fill(shell.content, "Message");
    // The 190 at the bottom keeps a long message off the buttons, which hang from the panel and
    // not from this content area.
    message->SetOffsetMin({10, 190});
    message->SetOffsetMax({-10, -10});
    popup->messageLabel = Style::AddLabel(
        message, "Text", "", {Style::BodySize - 2, Style::Ink, TextAlign::Center, FontWeight::Regular, true});

    Style::StyledButton ok =
        Style::AddButton(shell.panel, "OkButton", Style::ButtonLook::Primary, {0.5f, 0}, {-205, 130}, ButtonSize);
    Style::StyledButton cancel =
        Style::AddButton(shell.panel, "CancelButton", Style::ButtonLook::Secondary, {0.5f, 0}, {205, 130}, ButtonSize);
    popup->okButton = ok.button;
    popup->okLabel = ok.label;
    popup->cancelButton = cancel.button;
    popup->cancelLabel = cancel.label;
    popup->okFace = ok.node->GetComponent<Image>();
    popup->cancelFace = cancel.node->GetComponent<Image>();
    // Stretched for ButtonSize, so they fit both faces; each art belongs with the ink of the same
    // name below.
    popup->prominentArt = StretchedArt("button_primary", ButtonSize);
    popup->plainArt = StretchedArt("button_secondary", ButtonSize);
    popup->warningArt = StretchedArt("button_danger", ButtonSize);
    popup->prominentInk = Style::InkOn(Style::ButtonLook::Primary);
    popup->plainInk = Style::InkOn(Style::ButtonLook::Secondary);
    popup->warningInk = Style::InkOn(Style::ButtonLook::Danger);

    s.ui->popups.push_back(popup);
    return popup;
}

}  // namespace Rimefold
