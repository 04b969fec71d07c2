#include "scene/home_screen_scene.h"

#include <iterator>
#include <vector>

#include "engine/button.h"
#include "engine/group.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "scene/backdrop_ink.h"
#include "scene/coin_pill.h"
#include "scene/interface_scene.h"
#include "scene/logo.h"
#include "scene/style.h"
#include "screens/home_screen.h"
#include "ui/idle_motion.h"
#include "ui/outlined_label.h"
#include "ui/stretchable_svg.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

using Style::ButtonLook;

constexpr float RoundSide = 136;
constexpr float MenuLabelSize = 24;
constexpr float MenuLabelHeight = 40;

void BuildTopBar(Node* screen) { AddCoinPill(screen, {0, 1}, {Style::Margin + 150, -100}, {300, 100}, true); }

// The card covers x from -492 to -132 and the challenge button beside it from -90 to 486, which
// leaves 42 between them. Widening either one means moving the other.
void BuildBest(Node* screen, HomeScreen* home) {
    // The left half of a row shared with the daily challenge.
    Node* card = Style::Place(screen, "Best", {0.5f, 0.5f}, {-312, 55}, {360, 132});
    Style::AddImage(card, Style::RoundedRect({360, 132}, Style::RadiusPill, Style::Ink.WithAlpha(0.24f)));
    Node* face = Style::Fill(card, "Face");
    // Raising both offsets by 8 moves the face up without changing its size, and leaves a strip of
    // the darker card showing below as a shadow.
    face->SetOffsetMax({0, 8});
    face->SetOffsetMin({0, 8});
    Style::AddImage(face, Style::RoundedRect({360, 132}, Style::RadiusPill, Style::White.WithAlpha(0.9f)));
    Style::AddIcon(card, "Star", "icon_star", {0, 0.5f}, {74, 4}, 92);
    Node* caption = Style::Place(card, "Caption", {0, 1}, {0, 0}, {0, 0});
    caption->SetAnchors({0, 0.5f}, {1, 1});
    // The star is centred at 74 and 92 wide, so it ends at 120; text starts at 130 to clear it.
    // The caption takes the upper half of the card and the value the lower half, both with this
    // left edge.
    caption->SetOffsetMin({130, -4});
    caption->SetOffsetMax({-30, -10});
    Style::AddKeyLabel(caption, "Text", "best", {Style::CaptionSize, Style::Caption});
    Node* value = Style::Place(card, "Value", {0, 0}, {0, 0}, {0, 0});
    value->SetAnchors({0, 0}, {1, 0.5f});
    value->SetOffsetMin({130, 12});
    value->SetOffsetMax({-30, 10});
    home->bestLabel = Style::AddLabel(value, "Text", "", {Style::HeadingSize, Style::Ink});
}

// The right half of the best row: today's deal, the same for every player, with today's best.
void BuildChallenge(Node* screen, HomeScreen* home) {
    Style::StyledButton challenge = Style::AddButton(screen, "ChallengeButton", ButtonLook::Gold, {0.5f, 0.5f},
                                                     {198, 58}, {576, 156}, "icon_calendar");
    challenge.icon->SetSizeDelta({92, 92});
    challenge.icon->SetAnchoredPosition({34, 2});
    // Two lines beside the calendar, using the room on its right only.
    Node* caption = challenge.label->GetNode()->Parent();
    caption->SetOffsetMin({84, 0});
    caption->SetOffsetMax({4, 0});
    Style::BindKey(challenge.label, "daily_challenge");
    challenge.label->fontSize = 40;
    challenge.label->GetNode()->SetAnchors({0, 0.46f}, {1, 1});
    Node* detail = Style::Place(caption, "Detail", {0, 0}, {0, 0}, {0, 0});
    detail->SetAnchors({0, 0.02f}, {1, 0.5f});
    detail->SetOffsetMin({0, 0});
    detail->SetOffsetMax({0, 0});
    home->challengeLabel = Style::AddLabel(
        detail, "Text", "", {28, Style::InkOn(ButtonLook::Gold), TextAlign::Center, FontWeight::Regular});
    home->challengeButton = challenge.button;
}

void BuildMainButtons(Node* screen, HomeScreen* home) {
    Style::StyledButton classic = Style::AddButton(screen, "ClassicButton", ButtonLook::Primary, {0.5f, 0.5f},
                                                   {0, -250}, {780, 220}, "icon_play");
    classic.label->fontSize = 76;
    home->classicButton = classic.button;
    home->classicLabel = classic.label;
    auto* pulse = classic.node->AddComponent<IdleMotion>();
    pulse->amount = 0.025f;
    pulse->period = 1.8f;

    Style::StyledButton levels =
        Style::AddButton(screen, "LevelsButton", ButtonLook::Mint, {0.5f, 0.5f}, {0, -485}, {780, 190}, "icon_star");
    levels.node->AddComponent<Group>();
    // Two lines on the levels button: "Levels" small above the next level's name.
    Node* caption = levels.label->GetNode()->Parent();
    levels.label->GetNode()->SetAnchors({0, 0}, {1, 0.58f});
    levels.label->fontSize = 58;
    Node* title = Style::Place(caption, "Title", {0, 0}, {0, 0}, {0, 0});
    title->SetAnchors({0, 0.56f}, {1, 1});
    title->SetOffsetMin({0, 0});
    title->SetOffsetMax({0, 0});
    Label* levelsTitle = Style::AddKeyLabel(title, "Text", "levels", {36, Style::White});
    // Small white type needs a dark rim to read on the button's light top.
    OutlinedLabel::Build(levelsTitle->GetNode(), levelsTitle, 3.0f)
        ->SetColors(Style::White, Color::FromRgb8(8, 84, 56), Style::White);
    home->levelsButton = levels.button;
    home->levelsLabel = levels.label;
}

void BuildMenuRow(Node* screen, HomeScreen* home) {
    struct Entry {
        const char* name;
        const char* art;
        const char* key;  // the short label under the icon
        Button* HomeScreen::*field;
    };
    const Entry entries[] = {{"ShopButton", "icon_coin", "shop", &HomeScreen::shopButton},
                             {"ThemesButton", "icon_snowflake", "themes", &HomeScreen::themesButton},
                             {"DailyButton", "icon_bell", "home_daily", &HomeScreen::dailyButton},
                             {"StatsButton", "icon_chart", "home_stats", &HomeScreen::statsButton},
                             {"PasteButton", "icon_paste", "home_code", &HomeScreen::pasteButton},
                             {"HelpButton", "icon_help", "home_help", &HomeScreen::helpButton}};
    constexpr int Count = static_cast<int>(std::size(entries));
    // Six buttons across the narrowest phone: 164 apart leaves a margin of 60 at 1080 wide.
    const float step = 164;
    std::vector<Label*> labels;
    for (int i = 0; i < Count; ++i) {
        const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(Count - 1)) * step;
        Style::StyledButton b =
            Style::AddRoundButton(screen, entries[i].name, entries[i].art, {0.5f, 0.5f}, {x, -690}, RoundSide);
        if (i == 1) b.icon->GetComponent<Image>()->color = Style::IceDeep;  // white art on a white face
        home->*(entries[i].field) = b.button;
        // The label belongs to the button: it presses with it and its tap counts.
        Node* caption =
            Style::Place(b.node, "Caption", {0.5f, 0}, {0, -MenuLabelHeight / 2 - 10}, {step, MenuLabelHeight});
        labels.push_back(Style::AddKeyLabel(caption, "Text", entries[i].key, {MenuLabelSize, Style::Ink}));
    }
    // The labels stand on the backdrop: dark on the pale ones, light on the dark.
    screen->AddComponent<BackdropInk>()->labels = labels;
    Node* daily = home->dailyButton->GetNode();
    Node* badge = Style::Place(daily, "Badge", {1, 1}, {-22, -22}, {46, 46});
    Style::AddImage(badge, Style::RoundedRect({46, 46}, Style::RadiusPill, Style::Rose));
    home->dailyBadge = badge;

    Style::StyledButton settings =
        Style::AddRoundButton(screen, "SettingsButton", "icon_gear", {1, 1}, {-Style::Margin - 60, -100}, 120);
    home->settingsButton = settings.button;
    Style::StyledButton board =
        Style::AddRoundButton(screen, "BoardButton", "icon_trophy", {1, 1}, {-Style::Margin - 60 - 150, -100}, 120);
    home->boardButton = board.button;
}

}  // namespace

HomeScreen* BuildHomeScreen(InterfaceScene& s) {
    Node* node = Style::Fill(s.screens, "HomeScreen");
    auto* home = node->AddComponent<HomeScreen>();
    home->nav = s.nav;
    // Toasts stand over the logo, clear of the coins, the buttons and the round icons.
    home->toastSpot = 300;

    BuildTopBar(node);
    // The column centres on the screen, so taller phones gain room at both ends.
    Node* logoHolder = Style::Place(node, "LogoHolder", {0.5f, 0.5f}, {0, 450}, {820, 620});
    home->logo = AddLogo(logoHolder, {0.5f, 0.5f}, {0, 0}, 800);
    auto* bob = logoHolder->AddComponent<IdleMotion>();
    bob->kind = IdleMotion::Kind::Bob;
    bob->amount = 10;
    bob->period = 3.4f;
    BuildBest(node, home);
    BuildChallenge(node, home);
    BuildMainButtons(node, home);
    BuildMenuRow(node, home);

    s.ui->screens.push_back(home);
    return home;
}

}  // namespace Rimefold
