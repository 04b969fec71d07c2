#include "scene/settings_popup_scene.h"

#include <array>
#include <span>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "scene/interface_scene.h"
#include "scene/style.h"
#include "scene/switch_row.h"
#include "screens/navigator.h"
#include "screens/settings_popup.h"
#include "ui/toggle_switch.h"
#include "ui/ui_button_fx.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

using Style::ButtonLook;

constexpr float PanelWidth = 920;
constexpr float RowWidth = 780;
constexpr float Gap = 24;           // between rows
constexpr float CardRowHeight = 112;  // one line of the switch card
constexpr float CardPadding = 16;     // above the first and below the last line of the card

// The switches of the card, top to bottom. A new setting is one more line here.
struct SwitchRow {
    const char* name;
    const char* key;
    ToggleSwitch* SettingsPopup::*toggle;
};
constexpr std::array SwitchRows{
    SwitchRow{"Sound", "sound", &SettingsPopup::soundToggle},
    SwitchRow{"Music", "music", &SettingsPopup::musicToggle},
    SwitchRow{"Vibration", "vibration", &SettingsPopup::vibrationToggle},
    SwitchRow{"ColorMarks", "color_marks", &SettingsPopup::marksToggle},
    SwitchRow{"ReducedMotion", "reduced_motion", &SettingsPopup::motionToggle},
};

// The rows below the card. Rows down to the privacy options hang from the top
// of the panel, the rest stand on its bottom, so the panel closes the gap when
// it shrinks by the hidden privacy row.
enum class RowKind { HowTo, Privacy, Transfer, RateAndSupport, Links, Version };
struct Row {
    RowKind kind;
    float height;  // including the gap below it
};
constexpr std::array TopRows{Row{RowKind::HowTo, 130 + Gap}, Row{RowKind::Privacy, 110 + Gap - 2}};
constexpr std::array BottomRows{Row{RowKind::Transfer, 130 + Gap}, Row{RowKind::RateAndSupport, 130 + Gap},
                                Row{RowKind::Links, 84}, Row{RowKind::Version, 64}};
static_assert(TopRows.back().kind == RowKind::Privacy, "the privacy row is the last row hanging from the top");

constexpr float CardHeight = (SwitchRows.size() + 1) * CardRowHeight + 2 * CardPadding;  // the switches and the language

constexpr float Sum(std::span<const Row> rows) {
    float total = 0;
    for (const Row& r : rows) total += r.height;
    return total;
}
constexpr float TopStart = Style::PanelBand + Gap;
constexpr float BottomMargin = 34;
constexpr float PanelHeight = TopStart + CardHeight + Gap + Sum(TopRows) + Sum(BottomRows) + BottomMargin;

Node* AddDivider(Node* card, float y) {
    Node* line = Style::Place(card, "Line", {0.5f, 1}, {0, y}, {RowWidth - 80, 4});
    Style::AddImage(line, Style::RoundedRect({RowWidth - 80, 4}, 2, Style::Ice.WithAlpha(0.6f)));
    return line;
}

void BuildLanguageLine(SettingsPopup* popup, Node* card, float y) {
    const Vec2 rowSize{RowWidth - 80, CardRowHeight};
    Node* row = Style::Place(card, "Language", {0.5f, 1}, {0, y}, rowSize);
    Node* caption = Style::Fill(row, "Caption");
    const Vec2 buttonSize{400, 100};
    caption->SetOffsetMax({-buttonSize.x - 16, 0});
    Style::AddKeyLabel(caption, "Text", "language", {Style::BodySize + 4, Style::Ink, TextAlign::Left});
    Style::StyledButton button = Style::AddButton(row, "LanguageButton", ButtonLook::Secondary, {1, 0.5f},
                                                  {-buttonSize.x / 2, 0}, buttonSize, "icon_globe");
    button.label->fontSize = 36;
    // The names are long ("Bahasa Indonesia"): the caption takes everything right of the globe.
    button.label->GetNode()->Parent()->SetOffsetMax({0, 0});
    popup->languageButton = button.button;
    popup->languageLabel = button.label;
}

// The frosted card of switches with the language as its last line.
void BuildCard(SettingsPopup* popup, Node* panel) {
    Node* card = Style::Place(panel, "Settings", {0.5f, 1}, {0, -TopStart - CardHeight / 2}, {RowWidth, CardHeight});
    Style::AddImage(card, Style::RoundedRect({RowWidth, CardHeight}, Style::RadiusCard, Style::Frost));
    float y = -CardPadding - CardRowHeight / 2;
    for (const SwitchRow& r : SwitchRows) {
        ToggleSwitch* toggle = AddSwitchRow(card, r.name, r.key, y, {RowWidth - 80, CardRowHeight});
        toggle->haptic = r.toggle != &SettingsPopup::vibrationToggle;
        popup->*(r.toggle) = toggle;
        AddDivider(card, y - CardRowHeight / 2);
        y -= CardRowHeight;
    }
    BuildLanguageLine(popup, card, y);
}

// A text link: a caption that presses like a button; long names take two lines.
Button* AddLink(Node* parent, const char* name, const char* key, float x) {
    Node* link = Style::Place(parent, name, {0.5f, 0.5f}, {x, 0}, {380, 84});
    Style::AddImage(link, nullptr, true)->color = Style::Clear;
    Style::AddKeyLabel(link, "Text", key, {Style::CaptionSize - 2, Style::Caption, TextAlign::Center, FontWeight::Bold, true});
    link->AddComponent<UIButtonFx>();
    return link->AddComponent<Button>();
}

// One of two buttons sharing a row.
struct HalfButton {
    const char* name;
    ButtonLook look;
    const char* key;
    Button* SettingsPopup::*button;
};

// Two buttons side by side, their captions at one size: side by side the
// captions need the room an icon would take.
void AddButtonPair(SettingsPopup* popup, Node* panel, Vec2 anchor, float y, float height, const HalfButton& left,
                   const HalfButton& right, float fontSize) {
    const Vec2 size{(RowWidth - Gap) / 2, height - Gap};
    const float x = (size.x + Gap) / 2;
    Style::StyledButton first = Style::AddButton(panel, left.name, left.look, anchor, {-x, y}, size);
    Style::BindKey(first.label, left.key);
    popup->*(left.button) = first.button;
    Style::StyledButton second = Style::AddButton(panel, right.name, right.look, anchor, {x, y}, size);
    Style::BindKey(second.label, right.key);
    popup->*(right.button) = second.button;
    first.label->fontSize = fontSize;
    second.label->fontSize = fontSize;
}

// Fills one row's node (a strip of the row's height, centred where the row goes).
void BuildRow(SettingsPopup* popup, Node* panel, RowKind kind, Vec2 anchor, float y, float height) {
    switch (kind) {
        case RowKind::HowTo: {
            Style::StyledButton b = Style::AddButton(panel, "HowToButton", ButtonLook::Primary, anchor, {0, y},
                                                     {RowWidth, height - Gap}, "icon_help");
            Style::BindKey(b.label, "how_to_play");
            popup->howToButton = b.button;
            popup->howToIcon = b.icon;
            // Beside it while a board is configured (the popup halves the help button then).
            const Vec2 half{(RowWidth - Gap) / 2, height - Gap};
            Style::StyledButton board =
                Style::AddButton(panel, "BoardButton", ButtonLook::Gold, anchor, {(half.x + Gap) / 2, y}, half);
            Style::BindKey(board.label, "board_title");
            popup->boardButton = board.button;
            popup->rowGap = Gap;
            return;
        }
        case RowKind::Privacy: {
            Style::StyledButton b = Style::AddButton(panel, "PrivacyOptionsButton", ButtonLook::Secondary, anchor,
                                                     {0, y + 2}, {RowWidth, 110}, "icon_shield");
            Style::BindKey(b.label, "privacy_options");
            popup->privacyOptionsButton = b.button;
            popup->privacyRowHeight = height;
            return;
        }
        case RowKind::Transfer:
            AddButtonPair(
                popup, panel, anchor, y, height,
                {"TransferCopyButton", ButtonLook::Secondary, "transfer_copy", &SettingsPopup::transferCopyButton},
                {"TransferPasteButton", ButtonLook::Secondary, "transfer_paste", &SettingsPopup::transferPasteButton},
                34);
            return;
        case RowKind::RateAndSupport:
            // A size both captions reach in most languages, so the pair reads alike.
            AddButtonPair(popup, panel, anchor, y, height,
                          {"RateButton", ButtonLook::Gold, "rate_game", &SettingsPopup::rateButton},
                          {"SupportButton", ButtonLook::Secondary, "support", &SettingsPopup::supportButton}, 38);
            return;
        case RowKind::Links: {
            Node* row = Style::Place(panel, "Links", anchor, {0, y}, {RowWidth, height});
            popup->policyButton = AddLink(row, "PolicyButton", "privacy_policy", -(380 + Gap) / 2);
            popup->termsButton = AddLink(row, "TermsButton", "terms_of_use", (380 + Gap) / 2);
            return;
        }
        case RowKind::Version: {
            Node* row = Style::Place(panel, "Version", anchor, {0, y}, {RowWidth, height});
            popup->versionLabel = Style::AddLabel(row, "Text", "", {Style::CaptionSize - 4, Style::InkSoft});
            return;
        }
    }
}

void BuildRows(SettingsPopup* popup, Node* panel) {
    // Each row's node is centred in the row without the gap below it.
    float top = TopStart + CardHeight + Gap;
    for (const Row& r : TopRows) {
        BuildRow(popup, panel, r.kind, {0.5f, 1}, -top - (r.height - Gap) / 2, r.height);
        top += r.height;
    }
    float bottom = BottomMargin;
    for (auto it = BottomRows.rbegin(); it != BottomRows.rend(); ++it) {
        const bool buttons = it->kind == RowKind::RateAndSupport || it->kind == RowKind::Transfer;
        const float gapBelow = buttons ? Gap : 0;
        BuildRow(popup, panel, it->kind, {0.5f, 0}, bottom + gapBelow + (it->height - gapBelow) / 2, it->height);
        bottom += it->height;
    }
}

}  // namespace

SettingsPopup* BuildSettingsPopup(InterfaceScene& s) {
    Node* node = s.popups->AddChild("SettingsPopup");
    auto* popup = node->AddComponent<SettingsPopup>();
    popup->nav = s.nav;
    const Style::PopupShell shell = Style::AddPopupShell(popup, node, {PanelWidth, PanelHeight}, true);
    Style::BindKey(shell.title, "settings");
    BuildCard(popup, shell.panel);
    BuildRows(popup, shell.panel);
    s.ui->popups.push_back(popup);
    s.nav->openSettings = [popup] { popup->Open(); };
    return popup;
}

}  // namespace Rimefold
