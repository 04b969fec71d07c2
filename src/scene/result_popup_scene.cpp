#include "scene/result_popup_scene.h"

#include "engine/image.h"
#include "engine/node.h"
#include "loc/localized_text.h"
#include "scene/interface_scene.h"
#include "scene/popup_art.h"
#include "scene/style.h"
#include "screens/result_popup.h"
#include "ui/idle_motion.h"
#include "ui/stretchable_svg.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

using Style::ButtonLook;

constexpr Vec2 PanelSize{920, 1320};  // tall enough that the double button clears the main one

void BuildRibbon(ResultPopup* popup, const Style::PopupShell& shell) {
    Node* ribbon = Style::Place(shell.panel, "Ribbon", {0.5f, 1}, {0, -78}, {1000, 214});
    // Below the title, above the panel's own band.
    ribbon->SetAsFirstSibling();
    popup->winRibbon = PopupArt::Ribbon(true);
    popup->loseRibbon = PopupArt::Ribbon(false);
    popup->ribbon = Style::AddImage(ribbon, popup->winRibbon);
    // The ribbon is the header here: a plain card underneath, so no band peeks out at its ends.
    shell.panel->GetComponent<Image>()->sprite = StretchedArt("card", PanelSize);
    Style::LetPanelGrow(shell.panel);
    popup->titleLabel = shell.title;
    shell.title->GetNode()->Parent()->SetAnchoredPosition({0, -24});
}

void BuildStars(ResultPopup* popup, Node* panel) {
    Node* row = Style::Place(panel, "Stars", {0.5f, 1}, {0, -360}, {760, 260});
    popup->starsRow = row;
    popup->starFull = Style::UiArt("icon_star");
    popup->starEmpty = PopupArt::EmptyStar();
    // The middle star is larger and 40 higher than its neighbours. The outer ones span 140 to 340
    // from the centre and the middle one reaches 120, which leaves gaps of 20.
    const float x[] = {-240, 0, 240};
    const float y[] = {-20, 20, -20};
    const float side[] = {200, 240, 200};
    for (size_t i = 0; i < 3; ++i) {
        Node* star = Style::Place(row, "Star" + std::to_string(i), {0.5f, 0.5f}, {x[i], y[i]}, {side[i], side[i]});
        // The outer stars turn by equal and opposite angles, so the row stays symmetrical.
        star->SetRotation(i == 0 ? 10.0f : i == 2 ? -10.0f : 0.0f);
        // Every slot starts empty. The popup holds both sprites and the three images, so earning a
        // star is a change of sprite.
        popup->stars[i] = Style::AddImage(star, popup->starEmpty);
    }
}

void BuildScore(ResultPopup* popup, Node* panel) {
    Node* box = Style::Place(panel, "Score", {0.5f, 1}, {0, -380}, {760, 330});
    popup->scoreBox = box;
    Style::AddImage(box, Style::RoundedRect({760, 330}, Style::RadiusCard, Style::Frost));
    Node* caption = Style::Place(box, "Caption", {0.5f, 1}, {0, -50}, {680, 60});
    Style::AddKeyLabel(caption, "Text", "score", {Style::CaptionSize, Style::InkSoft});
    Node* value = Style::Place(box, "Value", {0.5f, 0.5f}, {0, 10}, {680, 150});
    popup->scoreLabel = Style::AddLabel(value, "Text", "", {Style::DisplaySize, Style::Ink});
    Node* best = Style::Place(box, "Best", {0.5f, 0}, {0, 52}, {680, 60});
    popup->bestLabel = Style::AddLabel(best, "Text", "", {Style::CaptionSize + 4, Style::InkSoft});

    // Tilted on the score box's top corner, clear of its caption and inside the card.
    Node* tag = Style::Place(box, "NewBest", {1, 1}, {-130, 16}, {250, 72});
    tag->SetRotation(-8);
    Style::AddImage(tag, Style::RoundedRect({250, 72}, Style::RadiusPill, Style::Rose));
    Node* text = Style::Fill(tag, "Text", 10);
    Style::AddKeyLabel(text, "Label", "record_tag", {36, Style::White});
    // Only the amount and period are set here; the motion's kind stays at the component's default,
    // unlike the coin's bob. The text is a child of the tag and moves with it.
    auto* pulse = tag->AddComponent<IdleMotion>();
    pulse->amount = 0.06f;
    pulse->period = 1.2f;
    popup->newBestTag = tag;
}

void BuildMessage(ResultPopup* popup, Node* panel) {
    // A lost level has no stars and no coins, so its message takes their room.
    Node* box = Style::Place(panel, "Message", {0.5f, 1}, {0, -460}, {760, 480});
    popup->messageBox = box;
    Style::AddImage(box, Style::RoundedRect({760, 480}, Style::RadiusCard, Style::Frost));
    Node* disc = Style::Place(box, "Disc", {0.5f, 1}, {0, -140}, {170, 170});
    Style::AddImage(disc, PopupArt::IconDisc());
    Style::AddIcon(disc, "Icon", "icon_snowflake", {0.5f, 0.5f}, {0, 6}, 96);
    Node* text = Style::Fill(box, "Text", 40);
    text->SetOffsetMax({-40, -250});
    popup->messageLabel =
        Style::AddLabel(text, "Label", "", {Style::BodySize, Style::Ink, TextAlign::Center, FontWeight::Bold, true});
}

void BuildCoins(ResultPopup* popup, Node* panel) {
    Node* row = Style::Place(panel, "Coins", {0.5f, 1}, {0, -640}, {440, 120});
    popup->coinsRow = row;
    Style::AddImage(row, Style::RoundedRect({440, 120}, Style::RadiusPill, Style::Gold.WithAlpha(0.28f)));
    Node* coin = Style::AddIcon(row, "Icon", "icon_coin", {0, 0.5f}, {70, 4}, 96);
    auto* bob = coin->AddComponent<IdleMotion>();
    bob->kind = IdleMotion::Kind::Bob;
    bob->amount = 6;
    Node* value = Style::Fill(row, "Value");
    // The coin covers 22 to 118 from the row's left end, so the value begins at 130 to stay clear
    // of it.
    value->SetOffsetMin({130, 6});
    value->SetOffsetMax({-36, -6});
    popup->coinsLabel = Style::AddLabel(value, "Text", "", {Style::HeadingSize + 6, Style::GoldInk});
}

// The daily challenge's own lines, where a level's double button would be: the rank on
// the board (when there is one), its best ever and the countdown to the next challenge.
// The popup spreads the rows shown over the box's height.
void BuildDaily(ResultPopup* popup, Node* panel) {
    const Vec2 size{760, 176};
    Node* box = Style::Place(panel, "Daily", {0.5f, 1}, {0, -798}, size);
    popup->dailyBox = box;
    Style::AddImage(box, Style::RoundedRect(size, Style::RadiusCard, Style::Frost));
    Style::AddIcon(box, "Icon", "icon_calendar", {0, 0.5f}, {76, 0}, 84);
    const auto row = [box](const char* name) {
        Node* node = Style::Place(box, name, {0, 0}, {0, 0}, {0, 0});
        node->SetOffsetMin({140, 0});
        node->SetOffsetMax({-30, 0});
        return node;
    };
    popup->rankLabel = Style::AddLabel(row("Rank"), "Text", "", {Style::CaptionSize + 4, Style::IceDeep});
    popup->bestEverLabel = Style::AddLabel(row("BestEver"), "Text", "", {Style::CaptionSize + 2, Style::Ink});
    popup->nextLabel = Style::AddLabel(row("Next"), "Text", "", {Style::CaptionSize, Style::InkSoft});
}

void BuildButtons(ResultPopup* popup, Node* panel) {
    Style::StyledButton doubler =
        Style::AddButton(panel, "DoubleButton", ButtonLook::Gold, {0.5f, 1}, {0, -790}, {560, 140}, "icon_ad");
    Style::BindKey(doubler.label, "double_coins");
    popup->doubleButton = doubler.button;

    Style::StyledButton main =
        Style::AddButton(panel, "MainButton", ButtonLook::Primary, {0.5f, 0}, {0, 330}, {680, 200}, "icon_play");
    main.label->fontSize = 66;
    popup->mainButton = main.button;
    popup->mainLabel = main.label;

    Style::StyledButton home =
        Style::AddButton(panel, "HomeButton", ButtonLook::Secondary, {0.5f, 0}, {0, 140}, {520, 150});
    Style::BindKey(home.label, "home");
    popup->homeButton = home.button;
    popup->homeCaption = home.label->GetNode()->GetComponent<LocalizedText>();
    popup->emptyRowHeight = 170;

    // Beside the coins: a finished Classic game's code goes to the clipboard.
    Style::StyledButton share = Style::AddRoundButton(panel, "ShareButton", "icon_share", {0.5f, 1}, {330, -640}, 120);
    popup->shareButton = share.button;
    // Across the coins from it: a daily result's way to the board.
    Style::StyledButton board =
        Style::AddRoundButton(panel, "BoardButton", "icon_trophy", {0.5f, 1}, {-330, -640}, 120);
    popup->boardButton = board.button;
}

}  // namespace

ResultPopup* BuildResultPopup(InterfaceScene& s) {
    Node* node = s.popups->AddChild("ResultPopup");
    auto* popup = node->AddComponent<ResultPopup>();
    popup->nav = s.nav;
    // A result is left only through its buttons or the back key, never by a stray tap beside it.
    popup->closable = false;
    const Style::PopupShell shell = Style::AddPopupShell(popup, node, PanelSize, false);
    BuildRibbon(popup, shell);
    BuildStars(popup, shell.panel);
    BuildScore(popup, shell.panel);
    BuildMessage(popup, shell.panel);
    BuildCoins(popup, shell.panel);
    BuildDaily(popup, shell.panel);
    BuildButtons(popup, shell.panel);
    s.ui->popups.push_back(popup);
    return popup;
}

}  // namespace Rimefold
