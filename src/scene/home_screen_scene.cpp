#include "scene/home_screen_scene.h"

#include "engine/button.h"
#include "engine/group.h"
#include "engine/image.h"
#include "engine/node.h"
#include "scene/coin_pill.h"
#include "scene/interface_scene.h"
#include "scene/logo.h"
#include "scene/style.h"
#include "screens/home_screen.h"
#include "ui/idle_motion.h"
#include "ui/stretchable_svg.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

using Style::ButtonLook;

constexpr float RoundSide = 150;

void BuildTopBar(Node* screen) {
    AddCoinPill(screen, {0, 1}, {Style::Margin + 150, -100}, {300, 100}, true);
}

void BuildBest(Node* screen, HomeScreen* home) {
    Node* card = Style::Place(screen, "Best", {0.5f, 0.5f}, {0, 55}, {480, 132});
    Style::AddImage(card, Style::RoundedRect({480, 132}, Style::RadiusPill, Style::Ink.WithAlpha(0.24f)));
    Node* face = Style::Fill(card, "Face");
    face->SetOffsetMax({0, 8});
    face->SetOffsetMin({0, 8});
    Style::AddImage(face, Style::RoundedRect({480, 132}, Style::RadiusPill, Style::White.WithAlpha(0.9f)));
    Style::AddIcon(card, "Star", "icon_star", {0, 0.5f}, {74, 4}, 92);
    Node* caption = Style::Place(card, "Caption", {0, 1}, {0, 0}, {0, 0});
    caption->SetAnchors({0, 0.5f}, {1, 1});
    caption->SetOffsetMin({130, -4});
    caption->SetOffsetMax({-50, -10});
    Style::AddKeyLabel(caption, "Text", "best", {Style::CaptionSize, Style::Caption});
    Node* value = Style::Place(card, "Value", {0, 0}, {0, 0}, {0, 0});
    value->SetAnchors({0, 0}, {1, 0.5f});
    value->SetOffsetMin({130, 12});
    value->SetOffsetMax({-50, 10});
    home->bestLabel = Style::AddLabel(value, "Text", "", {Style::HeadingSize, Style::Ink});
}

void BuildMainButtons(Node* screen, HomeScreen* home) {
    Style::StyledButton classic =
        Style::AddButton(screen, "ClassicButton", ButtonLook::Primary, {0.5f, 0.5f}, {0, -250}, {780, 220}, "icon_play");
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
    Style::AddKeyLabel(title, "Text", "levels", {34, Style::White.WithAlpha(0.9f)});
    home->levelsButton = levels.button;
    home->levelsLabel = levels.label;
}

void BuildMenuRow(Node* screen, HomeScreen* home) {
    struct Entry {
        const char* name;
        const char* art;
        Button* HomeScreen::*field;
    };
    const Entry entries[] = {{"ShopButton", "icon_coin", &HomeScreen::shopButton},
                             {"ThemesButton", "icon_snowflake", &HomeScreen::themesButton},
                             {"DailyButton", "icon_bell", &HomeScreen::dailyButton},
                             {"HelpButton", "icon_help", &HomeScreen::helpButton}};
    const float step = 210;
    for (int i = 0; i < 4; ++i) {
        const float x = (static_cast<float>(i) - 1.5f) * step;
        Style::StyledButton b = Style::AddRoundButton(screen, entries[i].name, entries[i].art, {0.5f, 0.5f}, {x, -720},
                                                      RoundSide);
        if (i == 1) b.icon->GetComponent<Image>()->color = Style::IceDeep;  // white art on a white face
        home->*(entries[i].field) = b.button;
    }
    Node* daily = home->dailyButton->GetNode();
    Node* badge = Style::Place(daily, "Badge", {1, 1}, {-22, -22}, {46, 46});
    Style::AddImage(badge, Style::RoundedRect({46, 46}, Style::RadiusPill, Style::Rose));
    home->dailyBadge = badge;

    Style::StyledButton settings =
        Style::AddRoundButton(screen, "SettingsButton", "icon_gear", {1, 1}, {-Style::Margin - 60, -100}, 120);
    home->settingsButton = settings.button;
}

}  // namespace

HomeScreen* BuildHomeScreen(InterfaceScene& s) {
    Node* node = Style::Fill(s.screens, "HomeScreen");
    auto* home = node->AddComponent<HomeScreen>();
    home->nav = s.nav;

    BuildTopBar(node);
    // The column centres on the screen, so taller phones gain room at both ends.
    Node* logoHolder = Style::Place(node, "LogoHolder", {0.5f, 0.5f}, {0, 450}, {820, 620});
    home->logo = AddLogo(logoHolder, {0.5f, 0.5f}, {0, 0}, 800);
    auto* bob = logoHolder->AddComponent<IdleMotion>();
    bob->kind = IdleMotion::Kind::Bob;
    bob->amount = 10;
    bob->period = 3.4f;
    BuildBest(node, home);
    BuildMainButtons(node, home);
    BuildMenuRow(node, home);

    s.ui->screens.push_back(home);
    return home;
}

}  // namespace Rimefold
