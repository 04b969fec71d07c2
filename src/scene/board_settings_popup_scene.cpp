/*
 * Lays out the popup where the player changes the board name, switches sharing and deletes.
 * BuildBoardSettingsPopup creates the node and its component, wraps them in the shared popup
 * shell, then has three helpers fill the panel and hand the popup the controls it works with. The
 * helpers share no layout state: their positions are counted from the panel's edges, so a change
 * of height in one has to be carried into the next by hand.
 */
#include "scene/board_settings_popup_scene.h"

#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "scene/interface_scene.h"
#include "scene/style.h"
#include "scene/switch_row.h"
#include "screens/board_settings_popup.h"
#include "screens/navigator.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

using Style::ButtonLook;

constexpr Vec2 PanelSize{920, 1080};
constexpr float Width = 780;

void BuildName(Node* panel, BoardSettingsPopup* popup) {
    const Vec2 size{Width, 330};
    Node* card = Style::Place(panel, "Name", {0.5f, 1}, {0, -Style::PanelBand - 40 - size.y / 2}, size);
    Style::AddImage(card, Style::RoundedRect(size, Style::RadiusCard, Style::Frost));
    Node* caption = Style::Place(card, "Caption", {0.5f, 1}, {0, -50}, {Width - 80, 56});
    Style::AddKeyLabel(caption, "Text", "board_your_name", {Style::CaptionSize, Style::Caption});
    Node* value = Style::Place(card, "Value", {0.5f, 1}, {0, -125}, {Width - 80, 84});
    popup->nameLabel = Style::AddLabel(value, "Text", "", {Style::HeadingSize, Style::Ink});
    // Two buttons with 20 between them: (780 - 120) / 2 makes each 330 wide, and centres 175
    // either side of the middle leave 50 free at the card's edges.
    const Vec2 buttonSize{(Width - 120) / 2, 110};
    Style::StyledButton fresh = Style::AddButton(card, "NewNameButton", ButtonLook::Secondary, {0.5f, 0},
                                                 {-(buttonSize.x + 20) / 2, 80}, buttonSize);
    Style::BindKey(fresh.label, "board_new_name");
    popup->newNameButton = fresh.button;
    Style::StyledButton paste = Style::AddButton(card, "PasteNameButton", ButtonLook::Secondary, {0.5f, 0},
                                                 {(buttonSize.x + 20) / 2, 80}, buttonSize);
    Style::BindKey(paste.label, "board_paste_name");
    popup->pasteNameButton = paste.button;
}

void BuildSharing(Node* panel, BoardSettingsPopup* popup) {
    const Vec2 size{Width, 150};
    // Repeats BuildName's offset of 40 and card height of 330, then adds a gap of 30; change them
    // together or the two cards overlap.
    const float top = Style::PanelBand + 40 + 330 + 30;
    Node* card = Style::Place(panel, "Sharing", {0.5f, 1}, {0, -top - size.y / 2}, size);
    Style::AddImage(card, Style::RoundedRect(size, Style::RadiusCard, Style::Frost));
    popup->shareToggle = AddSwitchRow(card, "Share", "board_sharing", -size.y / 2, {Width - 60, 120});
    Node* note = Style::Place(panel, "Note", {0.5f, 1}, {0, -top - size.y - 80}, {Width - 40, 120});
    Style::AddKeyLabel(note, "Text", "board_sharing_note",
                       {Style::CaptionSize - 2, Style::InkSoft, TextAlign::Center, FontWeight::Regular, true});
}

void BuildDelete(Node* panel, BoardSettingsPopup* popup) {
    // The button spans 55 to 185 above the panel's bottom, and the sharing note ends PanelBand +
    // 690 below its top. In a panel 1080 high they stay apart while PanelBand is under 205.
    Style::StyledButton remove =
        Style::AddButton(panel, "DeleteButton", ButtonLook::Danger, {0.5f, 0}, {0, 120}, {Width, 130});
    Style::BindKey(remove.label, "board_delete");
    popup->deleteButton = remove.button;
}

}  // namespace

BoardSettingsPopup* BuildBoardSettingsPopup(InterfaceScene& s) {
    Node* node = s.popups->AddChild("BoardSettingsPopup");
    auto* popup = node->AddComponent<BoardSettingsPopup>();
    const Style::PopupShell shell = Style::AddPopupShell(popup, node, PanelSize, true);
    Style::BindKey(shell.title, "board_title");
    BuildName(shell.panel, popup);
    BuildSharing(shell.panel, popup);
    BuildDelete(shell.panel, popup);
    s.ui->popups.push_back(popup);
    // The callback holds a plain pointer, so the popup has to live as long as the navigator may
    // call it.
    s.nav->openBoardSettings = [popup] { popup->Open(); };
    return popup;
}

}  // namespace Rimefold
