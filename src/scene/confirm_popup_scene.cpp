#include "scene/confirm_popup_scene.h"

#include "engine/node.h"
#include "scene/interface_scene.h"
#include "scene/style.h"
#include "ui/confirm_popup.h"
#include "ui/ui_manager.h"

namespace Rimefold {

ConfirmPopup* BuildConfirmPopup(InterfaceScene& s) {
    Node* node = s.popups->AddChild("ConfirmPopup");
    auto* popup = node->AddComponent<ConfirmPopup>();
    const Style::PopupShell shell = Style::AddPopupShell(popup, node, {900, 760}, false);
    popup->titleLabel = shell.title;

    Node* message = Style::Fill(shell.content, "Message");
    message->SetOffsetMin({10, 190});
    message->SetOffsetMax({-10, -10});
    popup->messageLabel = Style::AddLabel(message, "Text", "", {Style::BodySize - 2, Style::Ink, TextAlign::Center,
                                                                FontWeight::Regular, true});

    Style::StyledButton ok = Style::AddButton(shell.panel, "OkButton", Style::ButtonLook::Primary, {0.5f, 0},
                                              {-205, 130}, {390, 150});
    Style::StyledButton cancel = Style::AddButton(shell.panel, "CancelButton", Style::ButtonLook::Secondary,
                                                  {0.5f, 0}, {205, 130}, {390, 150});
    popup->okButton = ok.button;
    popup->okLabel = ok.label;
    popup->cancelButton = cancel.button;
    popup->cancelLabel = cancel.label;

    s.ui->popups.push_back(popup);
    return popup;
}

}  // namespace Rimefold
