/*
 * Builds the popup that introduces a level and connects it to the rest of the interface. The
 * helpers each hang one part on the shell's panel and store its nodes and labels in the popup,
 * leaving the goal and move texts empty for later. The last builder registers the popup, makes it
 * reachable through the Navigator and decides where dismissing it leads.
 */
#include "scene/level_start_popup_scene.h"

#include <string>

#include "engine/image.h"
#include "engine/node.h"
#include "game/game_screen.h"
#include "scene/game_art.h"
#include "scene/interface_scene.h"
#include "scene/mini_board_view_scene.h"
#include "scene/popup_art.h"
#include "scene/style.h"
#include "screens/level_start_popup.h"
#include "screens/navigator.h"
#include "ui/idle_motion.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

using Style::ButtonLook;

// Tall enough for one row above the play button; the popup grows it for more.
constexpr Vec2 PanelSize{920, 1130};
constexpr Vec2 RowSize{640, 92};

// Built after the other parts so that it draws over them. Its centre lies 34 below the panel's top
// edge and it is 84 tall, so even before the tilt it sticks out 8 above the panel.
void BuildHardTag(LevelStartPopup* popup, Node* panel) {
    Node* tag = Style::Place(panel, "HardTag", {0, 1}, {128, -34}, {230, 84});
    tag->SetRotation(10);
    Style::AddImage(tag, Style::RoundedRect({230, 84}, Style::RadiusPill, Style::Rose));
    Node* text = Style::Fill(tag, "Text", 8);
    Style::AddKeyLabel(text, "Label", "hard", {40, Style::White});
    auto* pulse = tag->AddComponent<IdleMotion>();
    pulse->amount = 0.05f;
    pulse->period = 1.3f;
    popup->hardTag = tag;
}

// Spans 205 to 675 below the panel's top, which leaves 12 before the goals caption begins at 687.
void BuildPreview(LevelStartPopup* popup, Node* panel) {
    Node* holder = Style::Place(panel, "Preview", {0.5f, 1}, {0, -440}, {470, 470});
    popup->preview = BuildMiniBoardView(*holder, 470);
}

// One goal row: a frosted pill with the goal's picture and its words.
void BuildGoalRow(LevelStartPopup* popup, Node* panel, int index, const Sprite* picture) {
    // Every goal row starts at this same spot, so the rows overlap until they are laid out.
    Node* row = Style::Place(panel, "Goal" + std::to_string(index), {0.5f, 1}, {0, 0}, RowSize);
    Style::AddImage(row, Style::RoundedRect(RowSize, Style::RadiusPill, Style::Frost));
    // The picture sits on a tile of the board's own navy, where gems and ice are seen in play.
    Node* tile = Style::Place(row, "Tile", {0, 0.5f}, {56, 0}, {76, 76});
    Style::AddImage(tile, Style::RoundedRect({76, 76}, 20, Style::Ink.WithAlpha(0.85f)));
    Node* icon = Style::Place(tile, "Icon", {0.5f, 0.5f}, {0, 0}, {58, 58});
    Style::AddImage(icon, picture)->preserveAspect = true;
    Node* text = Style::Fill(row, "Text");
    text->SetOffsetMin({118, 8});
    text->SetOffsetMax({-36, -8});
    // The index is the row's slot in both arrays, so it must stay within their size and be used
    // once.
    popup->goalRows[static_cast<size_t>(index)] = row;
    popup->goalCounts[static_cast<size_t>(index)] =
        Style::AddLabel(text, "Label", "", {Style::BodySize, Style::Ink, TextAlign::Left});
}

// Fixes what each slot means: 0 to 2 are the gems in GemArt's order, 3 is ice and 4 is stars. Code
// that fills the rows has to keep to the same order.
void BuildGoals(LevelStartPopup* popup, Node* panel) {
    Node* caption = Style::Place(panel, "GoalsCaption", {0.5f, 1}, {0, -715}, {700, 56});
    Style::AddKeyLabel(caption, "Text", "goals", {Style::CaptionSize + 4, Style::Caption});
    const std::array<const Sprite*, 3> gems = GemArt();
    for (int k = 0; k < 3; ++k) BuildGoalRow(popup, panel, k, gems[static_cast<size_t>(k)]);
    BuildGoalRow(popup, panel, 3, GameArt("ice"));
    BuildGoalRow(popup, panel, 4, Style::UiArt("icon_star"));
}

// Repeats the goal row's size, icon centre and text insets, so its words line up with those of the
// goals.
void BuildMoves(LevelStartPopup* popup, Node* panel) {
    Node* row = Style::Place(panel, "Moves", {0.5f, 1}, {0, 0}, RowSize);
    Style::AddImage(row, Style::RoundedRect(RowSize, Style::RadiusPill, Style::IceDeep.WithAlpha(0.14f)));
    Node* icon = Style::Place(row, "Icon", {0, 0.5f}, {56, 0}, {64, 64});
    Style::AddImage(icon, PopupArt::Hourglass())->color = Style::IceDeep;
    icon->GetComponent<Image>()->preserveAspect = true;
    Node* text = Style::Fill(row, "Text");
    text->SetOffsetMin({118, 8});
    text->SetOffsetMax({-36, -8});
    popup->movesRow = row;
    popup->movesLabel = Style::AddLabel(text, "Label", "", {Style::BodySize, Style::Ink, TextAlign::Left});
}

// Anchored to the bottom edge, so it moves down with it when the panel grows. It reaches 250 up;
// at the starting height of 1130 that is 880 from the top, leaving 137 under the caption's end at
// 743, enough for one row of 92.
void BuildPlay(LevelStartPopup* popup, Node* panel) {
    Style::StyledButton play =
        Style::AddButton(panel, "PlayButton", ButtonLook::Primary, {0.5f, 0}, {0, 150}, {640, 200}, "icon_play");
    play.label->fontSize = 72;
    Style::BindKey(play.label, "play");
    auto* pulse = play.node->AddComponent<IdleMotion>();
    pulse->amount = 0.03f;
    pulse->period = 1.6f;
    popup->playButton = play.button;
}

}  // namespace

LevelStartPopup* BuildLevelStartPopup(InterfaceScene& s) {
    Node* node = s.popups->AddChild("LevelStartPopup");
    auto* popup = node->AddComponent<LevelStartPopup>();
    popup->nav = s.nav;
    const Style::PopupShell shell = Style::AddPopupShell(popup, node, PanelSize, true);
    Style::LetPanelGrow(shell.panel);
    popup->titleLabel = shell.title;
    BuildPreview(popup, shell.panel);
    BuildGoals(popup, shell.panel);
    BuildMoves(popup, shell.panel);
    BuildPlay(popup, shell.panel);
    BuildHardTag(popup, shell.panel);
    s.ui->popups.push_back(popup);
    s.nav->openLevelStart = [popup](int32_t level) { popup->Show(level); };
    // Offered the next level over a finished game and declined it: back to the map
    // rather than staying on a board where nothing is left to do.
    UIManager* ui = s.ui;
    // Copied out of `s`, which is only a bundle of pointers local to the caller, so the lambda
    // must not hold a reference to it.
    Navigator* nav = s.nav;
    if (auto* game = ui->Screen<GameScreen>()) {
        popup->dismissed = [ui, nav, game] {
            // Opened from the map, the popup fails the first test and dismissing it changes
            // nothing. The entry is tested at dismissal because calling an empty std::function
            // throws.
            if (ui->Current() == game && game->Finished() && !ui->AnyPopupOpen() && nav->showLevels) nav->showLevels();
        };
    }
    return popup;
}

}  // namespace Rimefold
