/*
 * Redraws the goal strip from a session it only reads. Bind stores the session and draws at once
 * without motion; a later Refresh reads the gem, ice, score and move counts afresh, and the last
 * move count is kept between calls only to decide whether the label punches. ChipWorld and Punch
 * both pick their chip through ChipFor, so a flying picture and the punch on arrival meet at the
 * same icon.
 */
#include "views/goal_panel.h"

#include <algorithm>
#include <string>

#include "core/level_def.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "loc/loc.h"
#include "platform/culture.h"
#include "ui/tween.h"
#include "ui/tween_ext.h"

namespace Rimefold {
namespace {

constexpr Color FewMovesColor{0.93f, 0.3f, 0.45f, 1.0f};
constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};

void SetActive(Node* node, bool on) {
    if (node != nullptr) node->SetActive(on);
}

}  // namespace

void GoalPanel::Bind(const Core::Session* s) {
    session_ = s;
    // -1 stands for no count shown yet, so the first number of a newly bound session does not
    // punch.
    lastMoves_ = -1;
    Refresh(false);
}

void GoalPanel::SetChip(Chip& c, bool used, int left) {
    SetActive(c.root, used);
    if (!used) return;
    if (c.count != nullptr) {
        c.count->text = std::to_string(left);
        SetActive(c.count->GetNode(), left > 0);
    }
    SetActive(c.done, left <= 0);
}

void GoalPanel::Refresh(bool animate) {
    if (session_ == nullptr || session_->Mode() != Core::Mode::Level || session_->Level() == nullptr) {
        GetNode()->SetActive(false);
        return;
    }
    GetNode()->SetActive(true);
    const Core::LevelDef& level = *session_->Level();

    for (int kind = 1; kind <= 3; ++kind) {
        SetChip(chips[static_cast<size_t>(kind - 1)], level.GemGoal(kind) > 0, session_->GemsLeft(kind));
    }
    SetChip(chips[3], level.breakIce && session_->IceTotal() > 0, session_->IceLeft());

    const bool hasTarget = level.targetScore > 0;
    SetActive(scoreGoal, hasTarget);
    if (hasTarget) {
        if (scoreTarget != nullptr) scoreTarget->text = Loc::Number(level.targetScore);
        if (scoreBar != nullptr) {
            // A score of 300 toward 1200 gives 0.25; the casts avoid integer division, and the
            // clamp keeps the bar at full once the target is passed.
            const float f = std::clamp(static_cast<float>(session_->Score()) / static_cast<float>(level.targetScore),
                                       0.0f, 1.0f);
            // A tween still running would go on writing fillAmount against the new value. The next
            // one starts from the fill now on screen, so the bar does not jump.
            Tween::Kill(scoreBar);
            if (animate) {
                Image* bar = scoreBar;
                const float from = bar->fillAmount;
                Tween::To(bar, 0.35f, [bar, from, f](float k) { bar->fillAmount = from + (f - from) * k; })
                    .SetEase(Ease::OutQuad);
            } else {
                scoreBar->fillAmount = f;
            }
        }
    }

    const bool limited = session_->MovesLimit() > 0;
    SetActive(movesBox, limited);
    if (limited && movesLabel != nullptr) {
        const int moves = session_->MovesLeft();
        movesLabel->text = Loc::Culture().Decimal(std::to_string(moves), 0);
        movesLabel->color = moves < FewMoves ? FewMovesColor : White;
        if (animate && moves != lastMoves_ && lastMoves_ >= 0) {
            Tween::Kill(movesLabel->GetNode());
            // The killed punch may have stopped at an enlarged scale; the new one must start from
            // 1.
            movesLabel->GetNode()->SetLocalScale(1.0f);
            TweenExt::Punch(movesLabel->GetNode(), 0.2f, 0.25f);
        }
        lastMoves_ = moves;
    }
}

const GoalPanel::Chip& GoalPanel::ChipFor(int kind) const {
    // Kind 1 maps to chip 0 and kind 4 to chip 3; kinds outside that range take the nearest end,
    // so the index stays valid.
    return chips[static_cast<size_t>(std::clamp(kind - 1, 0, static_cast<int>(chips.size()) - 1))];
}

Vec3 GoalPanel::ChipWorld(int kind) const {
    const Chip& chip = ChipFor(kind);
    return chip.icon != nullptr ? chip.icon->GetNode()->WorldPosition() : GetNode()->WorldPosition();
}

void GoalPanel::Punch(int kind) {
    const Chip& chip = ChipFor(kind);
    if (chip.icon == nullptr) return;
    Node* icon = chip.icon->GetNode();
    Tween::Kill(icon);
    icon->SetLocalScale(1.0f);
    TweenExt::Punch(icon, 0.25f, 0.25f);
}

}  // namespace Rimefold
