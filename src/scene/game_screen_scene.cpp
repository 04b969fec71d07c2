#include "scene/game_screen_scene.h"

#include <string>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "game/game_screen.h"
#include "scene/board_view_scene.h"
#include "scene/game_art.h"
#include "scene/goal_panel_scene.h"
#include "scene/interface_scene.h"
#include "scene/label_backing.h"
#include "scene/style.h"
#include "scene/tray_view_scene.h"
#include "screens/navigator.h"
#include "ui/ui_button_fx.h"
#include "ui/ui_manager.h"
#include "views/board_view.h"
#include "views/goal_panel.h"
#include "views/tray_view.h"

namespace Rimefold {
namespace {

constexpr float HudHeight = 200;
constexpr float BarHeight = 170;
constexpr float TrayHeight = 300;
constexpr float BoosterSide = 136;
constexpr float BoosterSpacing = 250;
constexpr const char* BoosterArt[3] = {"booster_turn", "booster_pick", "booster_refresh"};
constexpr const char* BoosterNames[3] = {"BoosterTurn", "BoosterPick", "BoosterRefresh"};

// A node anchored at the top centre of its parent whose position is its top edge.
Node* PlaceTop(Node* parent, std::string name, float y, Vec2 size) {
    Node* node = Style::Place(parent, std::move(name), {0.5f, 1}, {0, y}, size);
    node->SetPivot({0.5f, 1});
    return node;
}

// A label that only shows text over a dark pill that fades with it: it never
// takes the pointer and starts hidden. The label sits on its own node, so
// tweens of the node move and scale the text.
Label* AddFloatingLabel(Node* parent, std::string name, Vec2 position, Vec2 size, float fontSize, Color color) {
    Node* node = Style::Place(parent, std::move(name), {0.5f, 0.5f}, position, size);
    Image* pill = Style::AddImage(node, Style::RoundedRect(size, Style::RadiusPill, Style::Ink));
    Label* label = node->AddComponent<Label>();
    label->fontSize = fontSize;
    label->color = color;
    label->weight = FontWeight::Bold;
    label->wrap = false;
    label->autoShrink = true;
    label->minFontSize = Style::MinTextSize;
    auto* backing = node->AddComponent<LabelBacking>();
    backing->label = label;
    backing->backing = pill;
    backing->alpha = 0.72f;
    node->SetActive(false);
    return label;
}

void BuildHud(Node* screen, GameScreen* game) {
    Node* hud = screen->AddChild("Hud");
    hud->SetAnchors({0, 1}, {1, 1});
    hud->SetPivot({0.5f, 1});
    hud->SetSizeDelta({0, HudHeight});
    hud->SetAnchoredPosition({0, 0});
    game->hud = hud;

    Style::StyledButton pause = Style::AddRoundButton(hud, "PauseButton", "icon_gear", {0, 0.5f},
                                                      {Style::Margin + 65, 0}, 130);
    if (Image* icon = pause.icon->GetComponent<Image>()) icon->sprite = GameArt("pause");
    game->pauseButton = pause.button;

    Node* title = Style::Place(hud, "Title", {0.5f, 1}, {0, -48}, {560, 64});
    game->titleLabel = Style::AddLabel(title, "Text", "", {Style::CaptionSize + 4, Style::InkSoft});
    Node* score = Style::Place(hud, "Score", {0.5f, 0}, {0, 66}, {560, 116});
    game->scoreLabel = Style::AddLabel(score, "Text", "0", {104, Style::Ink});

    Node* best = Style::Place(hud, "Best", {1, 0.5f}, {-(Style::Margin + 120), 0}, {240, 96});
    Style::AddImage(best, Style::RoundedRect({240, 96}, Style::RadiusPill, Style::Ink.WithAlpha(0.42f)));
    Style::AddIcon(best, "Star", "icon_star", {0, 0.5f}, {50, 2}, 60);
    Node* value = Style::Fill(best, "Value");
    value->SetOffsetMin({86, 8});
    value->SetOffsetMax({-20, -8});
    game->bestLabel = Style::AddLabel(value, "Text", "", {Style::BodySize, Style::White, TextAlign::Left});
    game->bestRow = best;
}

void BuildBoosterBar(Node* screen, GameScreen* game) {
    Node* bar = Style::Place(screen, "BoosterBar", {0.5f, 0}, {0, 16}, {1000, BarHeight});
    bar->SetPivot({0.5f, 0});
    game->boosterBar = bar;
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<size_t>(i);
        Node* node = Style::Place(bar, BoosterNames[i], {0.5f, 0.5f},
                                  {BoosterSpacing * static_cast<float>(i - 1), 0}, {BoosterSide, BoosterSide});
        Node* shadow = Style::Place(node, "Shadow", {0.5f, 0.5f}, {0, -8}, {BoosterSide, BoosterSide});
        Style::AddImage(shadow, Style::RoundedRect({BoosterSide, BoosterSide}, Style::RadiusPill,
                                                   Style::Shadow.WithAlpha(0.22f)));
        Node* face = Style::Fill(node, "Face");
        Style::AddImage(face, Style::RoundedRect({BoosterSide, BoosterSide}, Style::RadiusPill, Style::White), true);
        Node* icon = Style::Place(node, "Icon", {0.5f, 0.5f}, {0, 0}, {96, 96});
        Style::AddImage(icon, GameArt(BoosterArt[i]))->preserveAspect = true;
        game->boosterButtons[k] = node->AddComponent<Button>();
        node->AddComponent<UIButtonFx>();

        Node* badge = Style::Place(node, "Count", {1, 1}, {-14, -14}, {60, 60});
        Style::AddImage(badge, Style::RoundedRect({60, 60}, Style::RadiusPill, Style::Rose));
        game->boosterCounts[k] = Style::AddLabel(badge, "Text", "", {Style::CaptionSize, Style::White});
        Node* plus = Style::Place(node, "Plus", {1, 1}, {-14, -14}, {60, 60});
        Style::AddImage(plus, GameArt("badge_plus"))->preserveAspect = true;
        game->boosterPlus[k] = plus;
        Node* lock = Style::Place(node, "Lock", {0.5f, 0.5f}, {0, 0}, {BoosterSide, BoosterSide});
        Style::AddImage(lock, Style::RoundedRect({BoosterSide, BoosterSide}, Style::RadiusPill,
                                                 Style::Ink.WithAlpha(0.55f)));
        Node* lockIcon = Style::Place(lock, "Icon", {0.5f, 0.5f}, {0, 0}, {70, 70});
        Style::AddImage(lockIcon, GameArt("icon_lock"))->preserveAspect = true;
        game->boosterLocks[k] = lock;
    }
}

// The pill and its text share one node, so showing the hint shows both.
void BuildHint(Node* boardFrame, GameScreen* game) {
    Node* pill = Style::Place(boardFrame, "Hint", {0.5f, 1}, {0, 44}, {820, 80});
    Style::AddImage(pill, Style::RoundedRect({820, 80}, Style::RadiusPill, Style::Ink.WithAlpha(0.82f)));
    Label* label = pill->AddComponent<Label>();
    label->fontSize = Style::CaptionSize + 2;
    label->color = Style::White;
    label->weight = FontWeight::Bold;
    label->wrap = false;
    label->autoShrink = true;
    label->minFontSize = Style::MinTextSize;
    game->hintLabel = label;
    pill->SetActive(false);
}

}  // namespace

GameScreen* BuildGameScreen(InterfaceScene& s, UIBurst* burst) {
    Node* node = Style::Fill(s.screens, "GameScreen");
    auto* game = node->AddComponent<GameScreen>();
    game->safeArea = node;
    game->nav = s.nav;
    game->burst = burst;
    game->gemSprites = GemArt();
    game->iceSprite = GameArt("ice");

    BuildHud(node, game);

    GoalPanel* goals = BuildGoalPanel(*node);
    Node* goalsNode = goals->GetNode();
    goalsNode->SetAnchors({0.5f, 1}, {0.5f, 1});
    goalsNode->SetAnchoredPosition({0, -(HudHeight + 84)});
    goalsNode->SetLocalScale(0.8f);
    game->goals = goals;

    Node* boardFrame = PlaceTop(node, "BoardFrame", -(HudHeight + 170), {1000, 1000});
    BoardView* board = BuildBoardView(*boardFrame, burst);
    board->GetNode()->StretchToParent();
    game->boardFrame = boardFrame;
    game->board = board;

    Node* trayArea = PlaceTop(node, "TrayArea", -(HudHeight + 1190), {1040, TrayHeight});
    BuildBoosterBar(node, game);
    Node* dragLayer = Style::Fill(node, "DragLayer");
    TrayView* tray = BuildTrayView(*trayArea, *board, dragLayer);
    tray->GetNode()->StretchToParent();
    game->trayArea = trayArea;
    game->tray = tray;

    BuildHint(boardFrame, game);
    game->cheerLabel = AddFloatingLabel(boardFrame, "Cheer", {0, 80}, {640, 160}, 104, Style::White);
    game->chainLabel = AddFloatingLabel(boardFrame, "Chain", {0, -70}, {420, 96}, Style::HeadingSize, Style::Gold);

    Node* flyLayer = Style::Fill(node, "FlyLayer");
    game->flyLayer = flyLayer;
    game->pointsLabel = AddFloatingLabel(flyLayer, "Points", {0, 0}, {260, 84}, Style::HeadingSize, Style::Gold);

    Node* hand = Style::Place(node, "TutorialHand", {0.5f, 0.5f}, {0, 0}, {170, 170});
    hand->SetPivot({0.3f, 0.85f});
    Style::AddImage(hand, GameArt("tutorial_hand"))->preserveAspect = true;
    hand->SetActive(false);
    game->tutorialHand = hand;

    s.nav->playClassic = [game](bool resume) { game->PlayClassic(resume); };
    s.nav->playLevel = [game](int32_t level) { game->PlayLevel(level); };
    s.nav->restartClassic = [game] { game->Restart(); };
    s.ui->screens.push_back(game);
    return game;
}

}  // namespace Rimefold
