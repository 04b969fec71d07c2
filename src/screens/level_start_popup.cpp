#include "screens/level_start_popup.h"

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
        if (shown && goalCounts[i] != nullptr) goalCounts[i]->text = Loc::Number(counts[i]);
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
    Open();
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
