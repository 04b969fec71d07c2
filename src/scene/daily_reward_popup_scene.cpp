/*
 * Builds the ladder of daily rewards: rows of three day cards, a wide gift card for the last day,
 * and a footer for claiming or waiting. BuildDayCard makes a card with the marks for today,
 * claimed and tomorrow all in place and left active, and returns its parts as a DayCard.
 * BuildLadder stores these in popup->days, so the popup can switch marks and fill in texts without
 * knowing the layout. The footer stacks the claim button and the timer on the same spot, so one of
 * them has to be hidden at a time.
 */
#include "scene/daily_reward_popup_scene.h"

#include <string>

#include "engine/group.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "scene/interface_scene.h"
#include "scene/style.h"
#include "screens/daily_reward_popup.h"
#include "ui/idle_motion.h"
#include "ui/outlined_label.h"
#include "ui/stretchable_svg.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

// From the top the ladder takes PanelBand + 30 + 2 * 328 + 300; from the bottom the footer takes
// 338 up to the restart text. In 1480 units they stay apart while PanelBand is under 156.
constexpr Vec2 PanelSize{960, 1480};
constexpr Vec2 CardSize{240, 300};
constexpr float Gap = 28;
constexpr float HeaderHeight = 66;  // the day's name sits on the card art's coloured head

struct DayIcon {
    const char* art;
    float side;  // the heaps are wider than tall: they get more width
};

// Bigger days get bigger heaps.
DayIcon IconFor(int day) {
    // The first match wins: days 1 and 2 get the coin, 3 and 4 the stack, later ones the pile, and
    // the last day the same pile at 220 instead of 176.
    if (day <= 2) return {"icon_coin", 112};
    if (day <= 4) return {"coin_stack", 136};
    if (day < DailyRewardPopup::Days) return {"coin_pile", 176};
    return {"coin_pile", 220};
}

// Used for small cards and the gift alike, so measures are taken from size. Children are drawn in
// the order they are added: the claimed veil has to come after the icon and amount it covers, and
// the tomorrow tag after the day's name.
DayCard BuildDayCard(Node* panel, int day, Vec2 position, Vec2 size) {
    const bool gift = day == DailyRewardPopup::Days;
    DayCard card;
    Node* node = Style::Place(panel, "Day" + std::to_string(day), {0.5f, 1}, position, size);
    card.group = node->AddComponent<Group>();

    // Drawn first, so it glows behind the card's edge.
    card.todayFrame = Style::Place(node, "TodayFrame", {0.5f, 0.5f}, {0, 0}, size + Vec2{30, 30});
    // 30 larger than the card means 15 showing on each side, which still leaves 13 of the 28 gap
    // to the next card.
    Style::AddImage(card.todayFrame, StretchedArt("day_frame", size + Vec2{30, 30}));
    auto* pulse = card.todayFrame->AddComponent<IdleMotion>();
    pulse->amount = 0.025f;
    pulse->period = 1.2f;

    Node* face = Style::Fill(node, "Face");
    Style::AddImage(face, StretchedArt(gift ? "day_card_gift" : "day_card", size));

    Node* head = Style::Place(node, "Day", {0.5f, 1}, {0, -HeaderHeight * 0.5f - 4}, {size.x - 30, HeaderHeight - 12});
    card.dayLabel = Style::AddLabel(head, "Text", "", {34, Style::White});
    // Small white type on the card's light header reads with a dark rim.
    OutlinedLabel::Build(card.dayLabel->GetNode(), card.dayLabel, 3.0f)
        ->SetColors(Style::White, Style::TitleRim, Style::White);

    const float bodyTop = HeaderHeight + 6;
    // Centres the icon between the head and the 70 units kept for the amount. For a card 300 high:
    // 72 + (300 - 72 - 70) / 2 = 151 below the top.
    const float iconY = -(bodyTop + (size.y - bodyTop - 70) * 0.5f);
    const DayIcon icon = IconFor(day);
    card.icon = Style::AddIcon(node, "Icon", icon.art, {0.5f, 1}, {0, iconY}, icon.side);

    Node* amount = Style::Place(node, "Amount", {0.5f, 0}, {0, 42}, {size.x - 24, 62});
    card.amountLabel = Style::AddLabel(amount, "Text", "", {48, gift ? Style::GoldInk : Style::Ink});

    // A claimed day is veiled and ticked.
    card.claimedMark = Style::Fill(node, "Claimed");
    Node* veil = Style::Fill(card.claimedMark, "Veil", 6);
    // Replaces the top inset of 6 with 4, so the veil is 12 narrower and 10 lower than the card,
    // the size its art is made for on the next line.
    veil->SetOffsetMax({-6, -4});
    Style::AddImage(veil, Style::RoundedRect(size - Vec2{12, 10}, 32, Style::White.WithAlpha(0.5f)));
    // Shares iconY with the icon, so the tick lands on the middle of the picture.
    Style::AddIcon(card.claimedMark, "Tick", "day_claimed", {0.5f, 1}, {0, iconY}, 104);

    // Over the card's head: tomorrow's card is named by when, not by its number.
    card.tomorrowTag = Style::Place(node, "Tomorrow", {0.5f, 1}, {0, -HeaderHeight * 0.5f - 4}, {size.x - 24, 58});
    // At size.x - 24 by 58 and on the same centre, the pill fully covers the day label's box of
    // size.x - 30 by 54.
    Style::AddImage(card.tomorrowTag, Style::RoundedRect({size.x - 24, 58}, Style::RadiusPill, Style::Rose));
    Node* tag = Style::Fill(card.tomorrowTag, "Text");
    tag->SetOffsetMin({14, 4});
    tag->SetOffsetMax({-14, -2});
    Style::AddKeyLabel(tag, "Label", "tomorrow", {36, Style::White});
    return card;
}

void BuildLadder(Node* panel, DailyRewardPopup* popup) {
    const float top = -Style::PanelBand - 30;
    for (int i = 0; i < DailyRewardPopup::Days - 1; ++i) {
        const int column = i % 3;
        const int row = i / 3;
        // Columns sit at -268, 0 and 268. Day 5 has i = 4, so column 1 and row 1: x is 0 and y is
        // top - 150 - 328.
        const Vec2 position{(static_cast<float>(column) - 1.0f) * (CardSize.x + Gap),
                            top - CardSize.y * 0.5f - static_cast<float>(row) * (CardSize.y + Gap)};
        // Slots count from 0 and days from 1: day 1 is in days[0].
        popup->days[static_cast<size_t>(i)] = BuildDayCard(panel, i + 1, position, CardSize);
    }
    // The last day spans the row: the big gift.
    const Vec2 giftSize{3 * CardSize.x + 2 * Gap, 300};
    // Skips exactly two rows of cards, so the layout fits a Days of 7; with more, the third row
    // would lie under the gift.
    const Vec2 giftPosition{0, top - 2 * (CardSize.y + Gap) - giftSize.y * 0.5f};
    popup->days[DailyRewardPopup::Days - 1] = BuildDayCard(panel, DailyRewardPopup::Days, giftPosition, giftSize);
}

void BuildFooter(Node* panel, DailyRewardPopup* popup) {
    Style::StyledButton claim =
        Style::AddButton(panel, "ClaimButton", Style::ButtonLook::Gold, {0.5f, 0}, {0, 150}, {620, 190}, "icon_coin");
    claim.label->fontSize = 70;
    popup->claimButton = claim.button;
    popup->claimLabel = claim.label;
    auto* pulse = claim.node->AddComponent<IdleMotion>();
    pulse->amount = 0.03f;
    pulse->period = 1.4f;

    Node* timer = Style::Place(panel, "Timer", {0.5f, 0}, {0, 150}, {800, 130});
    Style::AddImage(timer, Style::RoundedRect({800, 130}, Style::RadiusPill, Style::Frost));
    // The clock covers 32 to 128 of the pill, and the text starts at 140.
    Style::AddIcon(timer, "Clock", "icon_clock", {0, 0.5f}, {80, 2}, 96);
    Node* text = Style::Fill(timer, "Text");
    text->SetOffsetMin({140, 10});
    text->SetOffsetMax({-40, -10});
    popup->timerLabel = Style::AddLabel(text, "Label", "", {Style::BodySize, Style::Ink});
    popup->timerPanel = timer;

    // Between the last day and the claim button: why the ladder starts again.
    Node* restart = Style::Place(panel, "Restart", {0.5f, 0}, {0, 294}, {840, 88});
    // Spans 250 to 338 above the panel's bottom, just over the claim button, which ends at 245.
    popup->restartLabel =
        Style::AddLabel(restart, "Text", "", {34, Style::InkSoft, TextAlign::Center, FontWeight::Bold, true});
    // Hides the label's own node, not the box around it, so the same node has to be activated to
    // show the text.
    popup->restartLabel->GetNode()->SetActive(false);
}

}  // namespace

DailyRewardPopup* BuildDailyRewardPopup(InterfaceScene& s) {
    Node* node = s.popups->AddChild("DailyRewardPopup");
    auto* popup = node->AddComponent<DailyRewardPopup>();
    const Style::PopupShell shell = Style::AddPopupShell(popup, node, PanelSize, true);
    Style::BindKey(shell.title, "daily_reward");
    BuildLadder(shell.panel, popup);
    BuildFooter(shell.panel, popup);
    s.ui->popups.push_back(popup);
    return popup;
}

}  // namespace Rimefold
