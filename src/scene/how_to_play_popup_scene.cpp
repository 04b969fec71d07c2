/*
 * Builds the paged help popup. BuildHowToPlayPopup makes the shell, then the pages, the dots and
 * the buttons; the dots come after the pages because there is one for each entry of popup->pages.
 * Six pages play a HelpScript, a starting board with the moves dropped on it, and three show
 * pictures kept alive by IdleMotion. The functions lay out nodes and store pointers to them in
 * HowToPlayPopup and HelpDemo, which drive them later. The popup layer, the UIManager and the
 * Navigator must already be in the InterfaceScene.
 */
#include "scene/how_to_play_popup_scene.h"

#include <array>
#include <string>

#include "config/booster.h"
#include "engine/group.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "scene/game_art.h"
#include "scene/interface_scene.h"
#include "scene/mini_board_view_scene.h"
#include "scene/popup_art.h"
#include "scene/style.h"
#include "screens/how_to_play_popup.h"
#include "screens/navigator.h"
#include "ui/idle_motion.h"
#include "ui/ui_manager.h"
#include "views/centered_row.h"
#include "views/help_demo.h"
#include "views/mini_board_view.h"
#include "views/piece_view.h"

namespace Rimefold {
namespace {

using Style::ButtonLook;

constexpr Vec2 PanelSize{940, 1520};
// Of a page's 1120 units the top 800 go to the picture, which leaves 320 for the line.
constexpr float DemoHeight = 800;  // the picture part of a page; the line sits below it
constexpr float BoardSide = 560;
// In the picture y runs from -400 to 400. The board covers -170 to 390 and the 180 high tray -375
// to -195, so 25 stay free between them; move one and the other has to follow.
constexpr Vec2 BoardAt{0, 110};     // in the demo, from its centre
constexpr Vec2 TrayAt{0, -285};     // where a piece waits below the board
// The tray then covers x from -300 to 140 and the goal chip 160 to 300, so the pair stays centred
// with 20 between them.
constexpr Vec2 TrayBesideGoal{-80, -285};  // the same, leaving room for a goal chip at its right

// The boards, in the levels' layout letters: "." empty, "0"-"6" a block of
// that tone, "a"-"c" a gem, "i" ice, "I" thick ice; row 0 on top.
constexpr HelpMove DragMoves[] = {{"ell-0", 4, 3, 0}, {"cube-0", 5, 3, 4}};
// The eight literals join into one string of 64 letters, so a row with a letter too many or too
// few shifts all rows after it. A move names the piece, its tone, then the row and column of its
// top left corner, counted from 0. The bottom row keeps its gap at column 4, below a filled cell,
// so these moves show placing without completing that row.
constexpr HelpScript DragScript{"........"
                                "........"
                                "........"
                                "........"
                                "........"
                                "....33.."
                                ".11.33.2"
                                "0112.222",
                                DragMoves};

// The upright duo covers rows 6 and 7 of column 4. That column is already filled from row 0 to 5
// and row 7 lacks this one cell, so a single drop completes a column and a row together.
constexpr HelpMove ClearMoves[] = {{"duo-1", 3, 6, 4}};
constexpr HelpScript ClearScript{"....4..."
                                 "....4..."
                                 "....5..."
                                 "....5..."
                                 "....1..."
                                 "....1..."
                                 "33.2...."
                                 "0112.222",
                                 ClearMoves};

// The duo fills columns 3 and 4 of row 7, then the trio fills columns 0 to 2 of row 6, so two
// drops running each complete a row. The second move also carries a text key and a number for the
// badge, so the demo that plays it has to be built with one.
constexpr HelpMove ChainMoves[] = {{"duo-0", 2, 7, 3}, {"trio-0", 5, 6, 0, "chain_n", 2}};
constexpr HelpScript ChainScript{"........"
                                 "........"
                                 "........"
                                 "........"
                                 "......3."
                                 "......3."
                                 "...14423"
                                 "011..222",
                                 ChainMoves};

// The upright trio covers rows 5 to 7 of column 3 and completes row 7. That row holds one gem of
// each letter, so one drop collects all three.
constexpr HelpMove GemMoves[] = {{"trio-1", 4, 5, 3}};
constexpr HelpScript GemScript{"........"
                               "........"
                               "........"
                               "........"
                               "........"
                               "......1."
                               "2.....3."
                               "0a1.c2b2",
                               GemMoves};

// The dot completes row 7, which has ice at columns 1 and 6 and thick ice at column 4. The duo
// then covers columns 3 and 4 of row 0. Column 4 is filled from row 1 to 6, so the second move
// completes it only while the thick ice still occupies row 7 after the first clear. Changing that
// "I" to "i" would upset the second move.
constexpr HelpMove IceMoves[] = {{"dot-0", 1, 7, 3}, {"duo-0", 4, 0, 3}};
constexpr HelpScript IceScript{"........"
                               "....5..."
                               "....5..."
                               "....1..."
                               "....1..."
                               "....3..."
                               "..2.3.0."
                               "0i1.I2i2",
                               IceMoves};

constexpr HelpMove StuckMoves[] = {{"slab-0", 3, 3, 2, "no_room"}};
// No row has two empty cells side by side, and the only two that touch are rows 6 and 7 of column
// 7. Keep the gaps this small when editing: a larger hole could take the slab and contradict
// "no_room".
constexpr HelpScript StuckScript{"01.23.45"
                                 "1.23.450"
                                 ".23.4501"
                                 "23.4501."
                                 "3.4501.2"
                                 ".4501.23"
                                 "4501.23."
                                 "501.234.",
                                 StuckMoves};

// A page: its root (shown while current, fading in), the content that holds
// the picture part and the line below it.
struct PageNodes {
    Node* root = nullptr;
    Node* content = nullptr;
    Node* picture = nullptr;
};

// The index only numbers the node, 0 giving "Page1"; the page's place comes from the push into
// popup->pages, so pages must be added in reading order. The area needs its final size before this
// call, because the picture copies its width.
PageNodes AddPage(HowToPlayPopup* popup, Node* area, int index, const char* key) {
    PageNodes p;
    p.root = Style::Fill(area, "Page" + std::to_string(index + 1));
    p.root->AddComponent<Group>();
    p.root->SetActive(false);
    p.content = Style::Fill(p.root, "Content");
    p.picture = Style::Place(p.content, "Picture", {0.5f, 1}, {0, -DemoHeight / 2}, {area->Size().x, DemoHeight});
    Label* line = Style::AddKeyLabel(p.content, "Text", key,
                                     {Style::BodySize + 4, Style::Ink, TextAlign::Center, FontWeight::Bold, true});
    // With 790 cut from the top of a 1120 high page the line gets the lowest 330 units, reaching
    // 10 up into the picture part.
    line->GetNode()->SetOffsetMax({-10, -DemoHeight + 10});
    line->GetNode()->SetOffsetMin({10, 0});
    popup->pages.push_back({p.root, p.content});
    return p;
}

// Sits 140 above the board's centre, in the middle of its upper half. The text starts empty
// because it comes from the move being played. AddDemo calls this last, so the badge draws over
// the board, the piece and the hand.
void AddBadge(HelpDemo* demo, Node* picture) {
    const Vec2 size{420, 96};
    Node* badge = Style::Place(picture, "Badge", {0.5f, 0.5f}, BoardAt + Vec2{0, BoardSide / 4}, size);
    Style::AddImage(badge, Style::RoundedRect(size, Style::RadiusPill, Style::Rose));
    Node* text = Style::Fill(badge, "Text", 10);
    demo->badge = badge;
    demo->badgeText = Style::AddLabel(text, "Label", "", {46, Style::White});
}

// Beside the tray: what the demo collects or breaks, counting down to a tick.
void AddGoalChip(HelpDemo* demo, Node* picture, const Sprite* icon) {
    const Vec2 size{140, 180};
    Node* chip = Style::Place(picture, "Goal", {0.5f, 0.5f}, TrayBesideGoal + Vec2{310, 0}, size);
    Style::AddImage(chip, Style::RoundedRect(size, Style::RadiusCard, Style::Frost));
    Node* iconNode = Style::Place(chip, "Icon", {0.5f, 1}, {0, -60}, {90, 90});
    Style::AddImage(iconNode, icon)->preserveAspect = true;
    Node* count = Style::Place(chip, "Count", {0.5f, 0}, {0, 40}, {size.x - 16, 60});
    // The tick's centre is 18 inside the corner and it reaches 30 each way, so it overhangs the
    // chip by 12.
    Node* tick = Style::Place(chip, "Tick", {1, 1}, {-18, -18}, {60, 60});
    Style::AddImage(tick, GameArt("tick"))->preserveAspect = true;
    demo->goalChip = chip;
    demo->goalCount = Style::AddLabel(count, "Text", "", {46, Style::Ink});
    demo->goalTick = tick;
}

// Adds the children from back to front: tray, board, piece, hand, then the badge if wanted. The
// tray, the piece and the hand share trayAt, which is also stored as trayPosition, so the demo's
// waiting place matches the drawn tray. The goal fields are left alone; a goal page sets them on
// the returned demo.
HelpDemo* AddDemo(Node* picture, const HelpScript& script, bool withBadge, Vec2 trayAt = TrayAt) {
    // The well the pieces wait in, as the tray under the game's board.
    const Vec2 well{440, 180};
    Node* tray = Style::Place(picture, "Tray", {0.5f, 0.5f}, trayAt, well);
    Style::AddImage(tray, Style::RoundedRect(well, Style::RadiusCard, Style::Frost));
    MiniBoardView* board = BuildMiniBoardView(*picture, BoardSide);
    board->GetNode()->SetAnchoredPosition(BoardAt);
    Node* pieceNode = Style::Place(picture, "Piece", {0.5f, 0.5f}, trayAt, {10, 10});
    auto* piece = pieceNode->AddComponent<PieceView>();
    piece->gemSprites = GemArt();
    Node* hand = Style::Place(picture, "Hand", {0.5f, 0.5f}, trayAt, {150, 150});
    // Positions of the hand refer to this point of its picture, 45 from the left and 22.5 from the
    // top of the 150 square, not to its centre.
    hand->SetPivot({0.3f, 0.85f});
    Style::AddImage(hand, GameArt("tutorial_hand"))->preserveAspect = true;

    auto* demo = picture->AddComponent<HelpDemo>();
    demo->board = board;
    demo->piece = piece;
    demo->hand = hand;
    demo->trayPosition = trayAt;
    demo->script = script;
    if (withBadge) AddBadge(demo, picture);
    return demo;
}

// One booster: its round picture over its name, bobbing a little after the one before.
Node* AddBoosterChip(Node* row, Booster b, int index) {
    // Indexed by the Booster value, so the order must match the enum and each booster needs an
    // entry. The key serves three times: "turn" gives the node "Booster_turn", the art
    // "booster_turn" and the text key of the same name.
    static constexpr std::array<const char*, 3> Keys = {"turn", "pick", "refresh"};
    const std::string key = Keys[static_cast<size_t>(b)];
    Node* chip = Style::Place(row, "Booster_" + key, {0.5f, 0.5f}, {0, 0}, {250, 330});
    Node* disc = Style::Place(chip, "Disc", {0.5f, 1}, {0, -105}, {200, 200});
    Style::AddImage(disc, PopupArt::IconDisc());
    Node* icon = Style::Place(disc, "Icon", {0.5f, 0.5f}, {0, 4}, {120, 120});
    Style::AddImage(icon, GameArt("booster_" + key))->preserveAspect = true;
    auto* bob = disc->AddComponent<IdleMotion>();
    bob->kind = IdleMotion::Kind::Bob;
    bob->amount = 12;
    bob->period = 1.8f;
    // Gives 0, 1/3 and 2/3 for the three chips, so they do not bob in step.
    bob->phase = static_cast<float>(index) / 3.0f;
    Node* name = Style::Place(chip, "Name", {0.5f, 0}, {0, 50}, {250, 90});
    Style::AddKeyLabel(name, "Text", "booster_" + key, {Style::CaptionSize, Style::Caption, TextAlign::Center,
                                                          FontWeight::Bold, true});
    return chip;
}

void AddBoosters(HowToPlayPopup* popup, Node* picture) {
    Node* row = Style::Place(picture, "Boosters", {0.5f, 0.5f}, {0, 40}, {820, 330});
    // Three chips of 250 with two gaps of 20 take 790 of the row's 820, so a fourth would not fit
    // at this size.
    row->AddComponent<CenteredRow>()->spacing = 20;
    for (int b = 0; b < BoosterCount; ++b) {
        popup->boosterPictures[static_cast<size_t>(b)] = AddBoosterChip(row, static_cast<Booster>(b), b);
    }
}

// A level's goals (gems, ice) over the three stars it can earn, all gently alive.
void AddLevelPicture(Node* picture) {
    Node* goals = Style::Place(picture, "Goals", {0.5f, 0.5f}, {0, 170}, {700, 200});
    // Three chips of 180 with two gaps of 30 take 600 of the 700.
    goals->AddComponent<CenteredRow>()->spacing = 30;
    const std::array<const Sprite*, 3> gems = GemArt();
    const std::array<const Sprite*, 3> pictures = {gems[0], gems[2], GameArt("ice")};
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Vec2 size{180, 180};
        Node* chip = Style::Place(goals, "Goal" + std::to_string(i + 1), {0.5f, 0.5f}, {0, 0}, size);
        Style::AddImage(chip, Style::RoundedRect(size, Style::RadiusCard, Style::Frost));
        Node* icon = Style::Place(chip, "Icon", {0.5f, 0.5f}, {0, 0}, {110, 110});
        Style::AddImage(icon, pictures[i])->preserveAspect = true;
        Node* tick = Style::Place(chip, "Tick", {1, 1}, {-24, -24}, {64, 64});
        Style::AddImage(tick, GameArt("tick"))->preserveAspect = true;
        auto* pulse = tick->AddComponent<IdleMotion>();
        pulse->amount = 0.12f;
        pulse->period = 1.4f;
        pulse->phase = static_cast<float>(i) / 3.0f;
    }
    Node* stars = Style::Place(picture, "Stars", {0.5f, 0.5f}, {0, -150}, {700, 220});
    stars->AddComponent<CenteredRow>()->spacing = 10;
    for (int i = 0; i < 3; ++i) {
        // The middle star is the largest and is placed 20 higher, while the outer two tilt by 12
        // in opposite directions. The widths 170, 210 and 170 with two gaps of 10 take 570 of the
        // row's 700.
        const float side = i == 1 ? 210.0f : 170.0f;
        Node* star = Style::Place(stars, "Star" + std::to_string(i + 1), {0.5f, 0.5f}, {0, i == 1 ? 20.0f : 0.0f},
                                  {side, side});
        Style::AddImage(star, GameArt("star_filled"))->preserveAspect = true;
        star->SetRotation(i == 0 ? 12.0f : i == 2 ? -12.0f : 0.0f);
        auto* pulse = star->AddComponent<IdleMotion>();
        pulse->amount = 0.08f;
        pulse->period = 1.6f;
        pulse->phase = static_cast<float>(i) / 6.0f;
    }
}

// The daily challenge: a calendar over "same for everyone", gently alive.
void AddDailyPicture(Node* picture) {
    Node* disc = Style::Place(picture, "Disc", {0.5f, 0.5f}, {0, 70}, {300, 300});
    Style::AddImage(disc, PopupArt::IconDisc());
    Style::AddIcon(disc, "Icon", "icon_calendar", {0.5f, 0.5f}, {0, 8}, 180);
    auto* bob = disc->AddComponent<IdleMotion>();
    bob->kind = IdleMotion::Kind::Bob;
    bob->amount = 12;
    bob->period = 1.8f;
    const Vec2 size{620, 110};
    Node* pill = Style::Place(picture, "Same", {0.5f, 0.5f}, {0, -190}, size);
    Style::AddImage(pill, Style::RoundedRect(size, Style::RadiusPill, Style::Gold));
    Node* text = Style::Fill(pill, "Text", 16);
    Style::AddKeyLabel(text, "Label", "daily_same_deal", {Style::BodySize, Style::InkOn(Style::ButtonLook::Gold)});
}

// One index runs through the table and the calls after it, so the nine pages are named "Page1" to
// "Page9" in the order they are shown. A new page goes where it should be read, either as a table
// entry or as a call.
void BuildPages(HowToPlayPopup* popup, Node* area) {
    struct DemoPage {
        const char* key;
        const HelpScript* script;
        // Has to be true when a move of the script carries a text, as the last one of ChainScript
        // does.
        bool badge;
        HelpGoal goal;
    };
    const DemoPage first[] = {{"help_drag", &DragScript, false, HelpGoal::None},
                              {"help_clear", &ClearScript, false, HelpGoal::None},
                              {"help_chain", &ChainScript, true, HelpGoal::None},
                              {"help_gems", &GemScript, false, HelpGoal::Gems},
                              {"help_ice", &IceScript, false, HelpGoal::Ice}};
    int index = 0;
    for (const DemoPage& d : first) {
        Node* picture = AddPage(popup, area, index++, d.key).picture;
        // A page with a goal moves its tray to the left to make room for the chip added below.
        HelpDemo* demo = AddDemo(picture, *d.script, d.badge, d.goal != HelpGoal::None ? TrayBesideGoal : TrayAt);
        demo->goal = d.goal;
        // Pages without a goal get no chip, and their demo's goalChip, goalCount and goalTick are
        // not set here.
        if (d.goal != HelpGoal::None) AddGoalChip(demo, picture, d.goal == HelpGoal::Gems ? GemArt()[0] : GameArt("ice"));
    }
    AddBoosters(popup, AddPage(popup, area, index++, "help_boosters").picture);
    AddLevelPicture(AddPage(popup, area, index++, "help_levels").picture);
    AddDailyPicture(AddPage(popup, area, index++, "help_daily").picture);
    // Asks for the badge because the script's only move has the text "no_room".
    AddDemo(AddPage(popup, area, index++, "help_stuck").picture, StuckScript, true);
}

// Must run after BuildPages, as it makes one dot for each page already in popup->pages. Nine dots
// of 30 with gaps of 18 take 414 of the row's 600; up to twelve would fit.
void BuildDots(HowToPlayPopup* popup, Node* panel) {
    Node* row = Style::Place(panel, "Dots", {0.5f, 0}, {0, 240}, {600, 40});
    row->AddComponent<CenteredRow>()->spacing = 18;
    for (size_t i = 0; i < popup->pages.size(); ++i) {
        Node* dot = Style::Place(row, "Dot" + std::to_string(i + 1), {0.5f, 0.5f}, {0, 0}, {30, 30});
        // Drawn in white so that the image's colour can tint it with either of the two colours set
        // below.
        popup->dots.push_back(Style::AddImage(dot, Style::RoundedRect({30, 30}, Style::RadiusPill, Style::White)));
    }
    popup->currentDotColor = Style::IceDeep;
    popup->dotColor = Style::InkSoft.WithAlpha(0.25f);
}

// Back covers x from -390 to -70 and next from -50 to 390, so the unequal buttons stay centred as
// a pair with 20 between them. Both end at most 210 above the panel's bottom edge, just under the
// dots, which start at 220.
void BuildButtons(HowToPlayPopup* popup, Node* panel) {
    Style::StyledButton back =
        Style::AddButton(panel, "BackButton", ButtonLook::Secondary, {0.5f, 0}, {-230, 130}, {320, 150});
    Style::BindKey(back.label, "back");
    popup->backButton = back.button;
    Style::StyledButton next =
        Style::AddButton(panel, "NextButton", ButtonLook::Primary, {0.5f, 0}, {170, 130}, {440, 160});
    next.label->fontSize = 60;
    popup->nextButton = next.button;
    // No text key is bound here, unlike on the back button; the popup receives the label itself.
    popup->nextLabel = next.label;
}

}  // namespace

HowToPlayPopup* BuildHowToPlayPopup(InterfaceScene& s) {
    Node* node = s.popups->AddChild("HowToPlayPopup");
    auto* popup = node->AddComponent<HowToPlayPopup>();
    const Style::PopupShell shell = Style::AddPopupShell(popup, node, PanelSize, true);
    Style::BindKey(shell.title, "how_to_play");
    // The 560 is half of the area's height, so its top edge lies 20 below the panel's band. What
    // remains under it is 380 minus PanelBand, and the dots reach up to 260 there.
    Node* area = Style::Place(shell.panel, "Pages", {0.5f, 1}, {0, -Style::PanelBand - 20 - 560}, {820, 1120});
    BuildPages(popup, area);
    BuildDots(popup, shell.panel);
    BuildButtons(popup, shell.panel);
    s.ui->popups.push_back(popup);
    // Captures the bare pointer, so the popup has to live as long as the Navigator can call this
    // entry.
    s.nav->openHelp = [popup] { popup->Open(); };
    return popup;
}

}  // namespace Rimefold
