/*
 * Builds the playing screen that Classic, levels, the daily challenge and replays share.
 * BuildGameScreen creates the GameScreen component, then adds the top bar, goals, board, tray,
 * bottom bars and overlays, storing in the component what it has to drive later. Parts that belong
 * to one mode or moment share places on the screen and are switched by the game, which is why
 * several start hidden. The order of the calls matters twice over: later children are drawn on
 * top, and some builders need what earlier ones made, such as the tray its board and the hint the
 * top bar. Last, the navigator's play and watch callbacks are pointed at the game.
 */
#include "scene/game_screen_scene.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/game_code.h"
#include "engine/application.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "game/game_screen.h"
#include "game/shared_games.h"
#include "scene/backdrop_ink.h"
#include "scene/board_view_scene.h"
#include "scene/game_art.h"
#include "scene/goal_panel_scene.h"
#include "scene/interface_scene.h"
#include "scene/label_backing.h"
#include "scene/style.h"
#include "scene/tray_view_scene.h"
#include "screens/navigator.h"
#include "ui/outlined_label.h"
#include "ui/ui_button_fx.h"
#include "ui/ui_manager.h"
#include "views/board_view.h"
#include "views/goal_panel.h"
#include "views/tray_view.h"

namespace Rimefold {
namespace {

// Top bar, band and board stack downwards from the screen's top: the board starts at 200 + 170 =
// 370.
constexpr float HudHeight = 200;
constexpr float BandHeight = 170;  // under the top bar: the goal panel of a level, Classic's score
constexpr Vec2 BestSize{330, 84};
constexpr Vec2 HintSize{820, 92};
constexpr float BarHeight = 150;
constexpr float TrayHeight = 260;
constexpr float BoosterSide = 136;
constexpr Vec2 ReplaySpeedSize{340, 140};
constexpr Vec2 ReplaySkipSize{560, 140};
// Distance between booster centres; with buttons 136 wide it leaves 114 between them.
constexpr float BoosterSpacing = 250;
// Both lists and the game's booster arrays use one index, so a change of order has to be made in
// all of them, and in the booster popup's icons.
constexpr const char* BoosterArt[3] = {"booster_turn", "booster_pick", "booster_refresh"};
constexpr const char* BoosterNames[3] = {"BoosterTurn", "BoosterPick", "BoosterRefresh"};

// A node anchored at the top centre of its parent whose position is its top edge.
Node* PlaceTop(Node* parent, std::string name, float y, Vec2 size) {
    Node* node = Style::Place(parent, std::move(name), {0.5f, 1}, {0, y}, size);
    // With the pivot on the top edge, y = -370 puts that edge 370 below the parent's top, whatever
    // the node's height.
    node->SetPivot({0.5f, 1});
    return node;
}

// Praise lettering: big, with a dark rim, a drop and a soft glow under it. The
// game screen colours it per level of praise.
Label* AddPraiseLabel(Node* parent, std::string name, Vec2 position, Vec2 size, float fontSize, bool withGlow) {
    Node* node = Style::Place(parent, std::move(name), {0.5f, 0.5f}, position, size);
    Image* glow = nullptr;
    if (withGlow) {
        // A little narrower than the text box but much taller, so the light spreads above and
        // below: 820 x 180 gives 779 x 288.
        Node* glowNode = Style::Place(node, "Glow", {0.5f, 0.5f}, {0, 0}, {size.x * 0.95f, size.y * 1.6f});
        glow = Style::AddImage(glowNode, GameArt("bloom"));
    }
    Label* label = node->AddComponent<Label>();
    label->fontSize = fontSize;
    label->weight = FontWeight::Bold;
    // One line only: a long word shrinks, down to MinTextSize, instead of wrapping.
    label->wrap = false;
    label->autoShrink = true;
    label->minFontSize = Style::MinTextSize;
    label->color = Style::White;
    // The rim grows with the lettering: a font of 124 gets a rim of 9.3. Without a glow, null is
    // passed.
    OutlinedLabel::Build(node, label, fontSize * 0.075f, glow);
    node->SetActive(false);
    return label;
}

// A capsule that shades from white to pale grey under a white rim; the game
// screen tints it (gold for a chain, slate for a lost one).
const Sprite* BadgeArt(Vec2 size) {
    // The markup is written in whole units, so the size is rounded first.
    const int w = static_cast<int>(std::lround(size.x));
    const int h = static_cast<int>(std::lround(size.y));
    char name[64];
    // The size is part of the sprite's name, so badges of different sizes don't share one.
    std::snprintf(name, sizeof name, "game/badge_%dx%d", w, h);
    char svg[640];
    // In the format, %% prints a plain percent sign. snprintf cuts the text off at 639 characters,
    // so longer markup needs a larger buffer. The inner capsule is inset by 7 all round: 440 x 112
    // has an outer radius of 56 and an inner one of 426 x 98 with radius 49. Both sides must be
    // above 14 for it to have any area.
    std::snprintf(svg, sizeof svg,
                  "<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' viewBox='0 0 %d %d'>"
                  "<defs><linearGradient id='g' x1='0%%' y1='0%%' x2='0%%' y2='100%%'>"
                  "<stop offset='0%%' stop-color='#ffffff'/><stop offset='100%%' stop-color='#e2e2e2'/>"
                  "</linearGradient></defs>"
                  "<rect x='0' y='0' width='%d' height='%d' rx='%d' fill='#ffffff'/>"
                  "<rect x='7' y='7' width='%d' height='%d' rx='%d' fill='url(#g)'/></svg>",
                  w, h, w, h, w, h, h / 2, w - 14, h - 14, (h - 14) / 2);
    return Resources::SpriteFromSvg(name, svg);
}

// The chain count on a badge that fades with its text.
Label* AddChainBadge(Node* parent, std::string name, Vec2 position, Vec2 size, float fontSize) {
    Node* node = Style::Place(parent, std::move(name), {0.5f, 0.5f}, position, size);
    // Image and label sit on one node, so a single SetActive shows both, and BuildGameScreen can
    // find the badge again through the label.
    Image* badge = Style::AddImage(node, BadgeArt(size));
    Label* label = node->AddComponent<Label>();
    label->fontSize = fontSize;
    label->weight = FontWeight::Bold;
    label->wrap = false;
    label->autoShrink = true;
    label->minFontSize = Style::MinTextSize;
    auto* backing = node->AddComponent<LabelBacking>();
    backing->label = label;
    backing->backing = badge;
    node->SetActive(false);
    return label;
}

void BuildHud(Node* screen, GameScreen* game) {
    Node* hud = screen->AddChild("Hud");
    // Stretched across the parent's width and hung from its top edge; a width delta of 0 means
    // exactly as wide as the parent.
    hud->SetAnchors({0, 1}, {1, 1});
    hud->SetPivot({0.5f, 1});
    hud->SetSizeDelta({0, HudHeight});
    hud->SetAnchoredPosition({0, 0});
    game->hud = hud;

    Style::StyledButton pause =
        Style::AddRoundButton(hud, "PauseButton", "icon_gear", {0, 0.5f}, {Style::Margin + 65, 0}, 130);
    // The button is made with the gear and then gets the pause picture from the game art; the swap
    // is skipped if the icon's node has no Image.
    if (Image* icon = pause.icon->GetComponent<Image>()) icon->sprite = GameArt("pause");
    game->pauseButton = pause.button;

    Node* title = Style::Place(hud, "Title", {0.5f, 1}, {0, -48}, {560, 64});
    game->titleLabel = Style::AddLabel(title, "Text", "", {Style::CaptionSize + 4, Style::InkSoft});
    // A level's score sits at the foot of the top bar, over the goal panel;
    // Classic's fills the band below the bar, large.
    game->levelScore = {{0, 66}, {560, 116}, 104};
    // Measured from the bar's bottom edge: centred 85 below it and 162 high, which leaves 4 free
    // at both ends of the band of 170.
    game->classicScore = {{0, -BandHeight / 2}, {900, BandHeight - 8}, 164};
    // Starts in the level layout; the game has both layouts and can move the one label between
    // them.
    Node* score = Style::Place(hud, "Score", {0.5f, 0}, game->levelScore.position, game->levelScore.size);
    game->scoreLabel = Style::AddLabel(score, "Text", "0", {game->levelScore.fontSize, Style::Ink});

    // The best Classic score under the title: a crown and the number, centred on a gold badge.
    Node* best = Style::Place(hud, "Best", {0.5f, 0}, {0, 58}, {BestSize.x, BestSize.y});
    // Covers 16 to 100 above the bar's foot, inside the level score's box of 8 to 124, so it fits
    // only while the score is down in the Classic band.
    Image* badge = Style::AddImage(best, BadgeArt(BestSize));
    badge->color = Style::Gold;
    Node* crown = Style::Place(best, "Crown", {0, 0.5f}, {48, 4}, {64, 64});
    Style::AddImage(crown, GameArt("crown"))->preserveAspect = true;
    Node* value = Style::Fill(best, "Value");
    // Starts past the crown, which ends at 48 + 32 = 80.
    value->SetOffsetMin({84, 8});
    value->SetOffsetMax({-26, -8});
    game->bestLabel = Style::AddLabel(value, "Text", "", {Style::BodySize, Style::GoldInk});
    game->bestRow = best;

    // The title and the score sit straight on the backdrop: light on the dark ones, dark on the pale.
    auto* ink = hud->AddComponent<BackdropInk>();
    // The two lists pair up by position: the title gets 0.8, the score 1. The best score is left
    // out because it has its own gold badge behind it.
    ink->labels = {game->titleLabel, game->scoreLabel};
    ink->alphas = {0.8f, 1.0f};
}

void BuildBoosterBar(Node* screen, GameScreen* game) {
    Node* bar = Style::Place(screen, "BoosterBar", {0.5f, 0}, {0, 16}, {1000, BarHeight});
    // The pivot at the bottom makes 16 the gap under the bar, not the height of its middle.
    bar->SetPivot({0.5f, 0});
    game->boosterBar = bar;
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<size_t>(i);
        // i - 1 gives -1, 0 and 1, so the centres are at -250, 0 and 250.
        Node* node = Style::Place(bar, BoosterNames[i], {0.5f, 0.5f}, {BoosterSpacing * static_cast<float>(i - 1), 0},
                                  {BoosterSide, BoosterSide});
        Node* shadow = Style::Place(node, "Shadow", {0.5f, 0.5f}, {0, -8}, {BoosterSide, BoosterSide});
        Style::AddImage(
            shadow, Style::RoundedRect({BoosterSide, BoosterSide}, Style::RadiusPill, Style::Shadow.WithAlpha(0.22f)));
        Node* face = Style::Fill(node, "Face");
        Style::AddImage(face, Style::RoundedRect({BoosterSide, BoosterSide}, Style::RadiusPill, Style::White), true);
        Node* icon = Style::Place(node, "Icon", {0.5f, 0.5f}, {0, 0}, {96, 96});
        Style::AddImage(icon, GameArt(BoosterArt[i]))->preserveAspect = true;
        // The Button goes on the outer node, so the shadow, face, icon and badges all belong to
        // it.
        game->boosterButtons[k] = node->AddComponent<Button>();
        node->AddComponent<UIButtonFx>();

        Node* badge = Style::Place(node, "Count", {1, 1}, {-14, -14}, {60, 60});
        Style::AddImage(badge, Style::RoundedRect({60, 60}, Style::RadiusPill, Style::Rose));
        game->boosterCounts[k] = Style::AddLabel(badge, "Text", "", {Style::CaptionSize, Style::White});
        // Same corner and size as the count badge, so the two are alternatives and the game shows
        // one or the other.
        Node* plus = Style::Place(node, "Plus", {1, 1}, {-14, -14}, {60, 60});
        Style::AddImage(plus, GameArt("badge_plus"))->preserveAspect = true;
        game->boosterPlus[k] = plus;
        // Added last, so its dark veil lies over the icon and the badges too. It is left active
        // here, and the game has to hide it for a booster that is open.
        Node* lock = Style::Place(node, "Lock", {0.5f, 0.5f}, {0, 0}, {BoosterSide, BoosterSide});
        Style::AddImage(lock,
                        Style::RoundedRect({BoosterSide, BoosterSide}, Style::RadiusPill, Style::Ink.WithAlpha(0.55f)));
        Node* lockIcon = Style::Place(lock, "Icon", {0.5f, 0.5f}, {0, 0}, {70, 70});
        Style::AddImage(lockIcon, GameArt("icon_lock"))->preserveAspect = true;
        game->boosterLocks[k] = lock;
    }
}

// A replay's controls in the booster bar's place: the speed step it plays at, and a
// jump to where the game ended.
void BuildReplayBar(Node* screen, GameScreen* game) {
    Node* bar = Style::Place(screen, "ReplayBar", {0.5f, 0}, {0, 16}, {1000, BarHeight});
    bar->SetPivot({0.5f, 0});
    // Speed covers -460 to -120 and skip -100 to 460: 20 between them, and the pair is centred
    // although the widths differ.
    Style::StyledButton speed =
        Style::AddButton(bar, "SpeedButton", Style::ButtonLook::Secondary, {0.5f, 0.5f}, {-290, 0}, ReplaySpeedSize);
    Style::StyledButton skip = Style::AddButton(bar, "SkipButton", Style::ButtonLook::Primary, {0.5f, 0.5f}, {180, 0},
                                                ReplaySkipSize, "icon_skip");
    Style::BindKey(skip.label, "replay_skip");
    game->replayBar = bar;
    game->replaySpeedButton = speed.button;
    game->replaySpeedLabel = speed.label;
    game->replaySkipButton = skip.button;
    bar->SetActive(false);
}

// In the booster bar's place during the daily challenge: the same pieces for everyone,
// without boosters or second chances.
void BuildDailyRules(Node* screen, GameScreen* game) {
    const Vec2 size{900, 120};
    // This node keeps its pivot in the middle, so 16 + 75 = 91 centres the strip on the booster
    // bar, which spans 16 to 166.
    Node* strip = Style::Place(screen, "DailyRules", {0.5f, 0}, {0, 16 + BarHeight / 2}, size);
    Style::AddImage(strip, Style::RoundedRect(size, Style::RadiusPill, Style::White.WithAlpha(0.88f)));
    Style::AddIcon(strip, "Icon", "icon_calendar", {0, 0.5f}, {70, 2}, 76);
    Node* text = Style::Fill(strip, "Text");
    // The icon ends at 70 + 38 = 108, and the text starts at 130.
    text->SetOffsetMin({130, 10});
    text->SetOffsetMax({-40, -10});
    Style::AddKeyLabel(text, "Label", "daily_rules", {Style::CaptionSize, Style::Ink});
    game->dailyRules = strip;
    strip->SetActive(false);
}

// The pill and its text share one node, so showing the hint shows both.
void BuildHint(Node* hud, GameScreen* game) {
    // Over the title at the top, right of the pause button: the score, the goals, the board
    // and the boosters all stay in sight while a booster waits.
    constexpr float left = Style::Margin + 130 + 16;
    // The position is the pill's centre, hence the half sizes: it covers 8 to 100 below the bar's
    // top and starts 16 right of the pause button.
    Node* pill = Style::Place(hud, "Hint", {0, 1}, {left + HintSize.x / 2, -(8 + HintSize.y / 2)}, HintSize);
    Style::AddImage(pill, Style::RoundedRect(HintSize, Style::RadiusCard, Style::Ink));
    Label* label = pill->AddComponent<Label>();
    label->fontSize = Style::BodySize - 4;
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

    // Has to come before BuildHint, which hangs its pill on the game->hud set here.
    BuildHud(node, game);

    GoalPanel* goals = BuildGoalPanel(*node);
    Node* goalsNode = goals->GetNode();
    goalsNode->SetAnchors({0.5f, 1}, {0.5f, 1});
    // 84 below the top bar is about the middle of the 170 high band.
    goalsNode->SetAnchoredPosition({0, -(HudHeight + 84)});
    goalsNode->SetLocalScale(0.8f);
    game->goals = goals;

    Node* boardFrame = PlaceTop(node, "BoardFrame", -(HudHeight + BandHeight), {1000, 1000});
    BoardView* board = BuildBoardView(*boardFrame, burst);
    // The board comes with a fixed side of 1000; stretched, it follows BoardFrame instead, so the
    // frame has to stay square.
    board->GetNode()->StretchToParent();
    game->boardFrame = boardFrame;
    game->board = board;

    // 1190 is the band of 170, the board of 1000 and a gap of 20, written out as a number: change
    // it along with BandHeight or the board's size.
    Node* trayArea = PlaceTop(node, "TrayArea", -(HudHeight + 1190), {1040, TrayHeight});
    BuildBoosterBar(node, game);
    BuildReplayBar(node, game);
    BuildDailyRules(node, game);
    // Added after the board, the tray area and the bottom bars, so what is put on it is drawn over
    // them.
    Node* dragLayer = Style::Fill(node, "DragLayer");
    TrayView* tray = BuildTrayView(*trayArea, *board, dragLayer);
    tray->GetNode()->StretchToParent();
    game->trayArea = trayArea;
    game->tray = tray;

    // Added late, so within the top bar the pill is drawn over the title it covers.
    BuildHint(game->hud, game);
    // Children of the frame, added after the board, so they appear over the cells and move with
    // it. The cheer covers 0 to 180 above the middle and the chain badge 34 to 146 below, so both
    // can show at once.
    game->cheerLabel = AddPraiseLabel(boardFrame, "Cheer", {0, 90}, {820, 180}, 124, true);
    game->chainLabel = AddChainBadge(boardFrame, "Chain", {0, -90}, {440, 112}, Style::HeadingSize + 4);
    game->chainBadge = game->chainLabel->GetNode()->GetComponent<Image>();

    // Above the drag layer in drawing order, with the points label on it.
    Node* flyLayer = Style::Fill(node, "FlyLayer");
    game->flyLayer = flyLayer;
    game->pointsLabel = AddPraiseLabel(flyLayer, "Points", {0, 0}, {260, 84}, Style::HeadingSize + 6, false);
    if (auto* outlined = game->pointsLabel->GetNode()->GetComponent<OutlinedLabel>()) {
        // Gold letters on a dark brown rim, in place of the colours the label was built with.
        outlined->SetColors(Style::Gold, Color::FromRgb8(96, 48, 0), Style::Gold);
    }

    Node* hand = Style::Place(node, "TutorialHand", {0.5f, 0.5f}, {0, 0}, {170, 170});
    // The hand's position refers to a point 30% from its left and 85% up, not to its middle, so
    // that point of the picture lands on the target.
    hand->SetPivot({0.3f, 0.85f});
    Style::AddImage(hand, GameArt("tutorial_hand"))->preserveAspect = true;
    hand->SetActive(false);
    game->tutorialHand = hand;

    // These callbacks hold a plain pointer to the game, so the screen has to live as long as the
    // navigator may call them.
    s.nav->playClassic = [game](bool resume) { game->PlayClassic(resume); };
    s.nav->playLevel = [game](int32_t level) { game->PlayLevel(level); };
    s.nav->restartClassic = [game] { game->Restart(); };
    s.nav->playDailyChallenge = [game] { game->PlayDailyChallenge(); };
    // The pasted text is read when the callback runs, not when the screen is built.
    s.nav->playPastedCode = [game] { SharedGames::Offer(*game, Application::PastedText()); };
    s.nav->watchCode = [game](const std::string& code) {
        // A code that yields no game is ignored without a message. The decoded game is gone at the
        // end of this if, so WatchReplay has to copy whatever it keeps.
        if (Core::DecodedGame decoded = Core::DecodeGameCode(code); decoded.game) game->WatchReplay(*decoded.game);
    };
    // BuildBoosterPopup looks the game screen up through s.ui, so this has to happen before that
    // popup is built.
    s.ui->screens.push_back(game);
    return game;
}

}  // namespace Rimefold
