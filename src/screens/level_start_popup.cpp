#include "screens/level_start_popup.h"

#include <algorithm>
#include <string>

#include "config/game_config.h"
#include "core/board.h"
#include "core/level_def.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/node.h"
#include "loc/loc.h"
#include "screens/navigator.h"
#include "ui/tween_ext.h"
#include "views/mini_board_view.h"

namespace Rimefold {
namespace {

// The rows stack from here down the panel, one step apart; the play button
// keeps its place at the panel's foot, FootRoom below the last row's centre.
constexpr float FirstRowY = -800.0f;
constexpr float RowStep = 104.0f;
constexpr float FootRoom = 330.0f;

// A goal row's words, each with its count: gems to collect, frozen blocks to break, the score to reach.
std::string GoalText(int32_t row, int32_t count) {
    if (row < 3) return Loc::Format("goal_collect", Grouped{count});
    if (row == 3) return Loc::Format("goal_ice_n", Grouped{count});
    return Loc::Format("goal_score", Grouped{count});
}

}  // namespace

void LevelStartPopup::OnCreate() {
    UIPopup::OnCreate();
    if (playButton != nullptr) playClicked_ = playButton->onClick.Subscribe([this] { Play(); });
}

void LevelStartPopup::Show(int32_t number) {
    const Core::LevelDef* def = GameConfig::I().Level(number);
    if (def == nullptr) return;
    level = number;
    starting_ = false;
    if (titleLabel != nullptr) titleLabel->text = Loc::Format("level_n", number);
    if (hardTag != nullptr) hardTag->SetActive(number % 10 == 0);

    Core::Board board;
    board.Load(def->layout);
    if (preview != nullptr) preview->Render(board);

    const std::array<int32_t, GoalRows> counts = {def->GemGoal(1), def->GemGoal(2), def->GemGoal(3),
                                                  def->breakIce ? board.IceLeft() : 0, def->targetScore};
    for (int32_t i = 0; i < GoalRows; ++i) {
        const bool shown = counts[i] > 0;
        if (goalRows[i] != nullptr) goalRows[i]->SetActive(shown);
        if (shown && goalCounts[i] != nullptr) goalCounts[i]->text = GoalText(i, counts[i]);
    }
    if (movesRow != nullptr) movesRow->SetActive(def->moves > 0);
    if (movesLabel != nullptr) movesLabel->text = Loc::Format("moves_n", def->moves);
    for (int32_t i = 0; i < GoalRows; ++i) {
        if (counts[i] > 0 && goalRows[i] != nullptr) {
            Tween::Kill(goalRows[i]);
            goalRows[i]->SetLocalScale(1.0f);
            TweenExt::Punch(goalRows[i], 0.12f, 0.3f);
        }
    }
    PlaceRows();
    Open();
}

void LevelStartPopup::PlaceRows() {
    // The height as built, taken before the first change (the popup is created only once it first opens).
    if (baseHeight_ <= 0.0f && panel != nullptr) baseHeight_ = panel->Size().y;
    float y = FirstRowY;
    float last = FirstRowY;
    const auto place = [&](Node* row) {
        if (row == nullptr || !row->ActiveSelf()) return;
        row->SetAnchoredPosition({row->AnchoredPosition().x, y});
        last = y;
        y -= RowStep;
    };
    for (Node* row : goalRows) place(row);
    place(movesRow);
    if (panel != nullptr) panel->SetSizeDelta({panel->Size().x, std::max(baseHeight_, -last + FootRoom)});
}

void LevelStartPopup::OnClose() {
    if (starting_ || !dismissed) return;
    // A frame later, so a screen switch that closed the popup has finished first.
    Tween::Delay(this, 0.0f, [this] {
        if (dismissed) dismissed();
    });
}

void LevelStartPopup::Play() {
    if (!IsOpen()) return;
    starting_ = true;
    Close();
    if (nav != nullptr && nav->playLevel) nav->playLevel(level);
}

}  // namespace Rimefold
