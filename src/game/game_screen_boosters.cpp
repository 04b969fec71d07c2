// The game screen's booster bar, the hint line and the first-move hand.
// Turn and Pick arm on the first tap and take their stock only when the
// player taps a target; Refresh acts at once.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "audio/audio_manager.h"
#include "audio/haptics.h"
#include "config/game_config.h"
#include "data/progress.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/node.h"
#include "game/game_screen.h"
#include "loc/loc.h"
#include "ui/tween.h"
#include "ui/ui_button_fx.h"
#include "ui/ui_manager.h"
#include "views/board_view.h"
#include "views/goal_panel.h"
#include "views/piece_view.h"
#include "views/tray_view.h"

namespace Rimefold {
namespace {

constexpr float ArmedScale = 1.12f;
constexpr float DefaultBoosterSpacing = 260.0f;

float Smoothstep(float x) { return x * x * (3.0f - 2.0f * x); }

}  // namespace

// Centres the enabled buttons as a row around x = 0, closing the gaps left by disabled ones, and
// keeps the distance the first two buttons were laid out with. The height of a button is left as
// it was.
void GameScreen::PlaceBoosterButtons() {
    float spacing = 0.0f;
    std::array<Button*, 3> active{};
    int n = 0;
    for (int i = 0; i < BoosterCount; ++i) {
        Button* button = boosterButtons[static_cast<size_t>(i)];
        if (button == nullptr) continue;
        if (i == 1 && boosterButtons[0] != nullptr) {
            // Measured before the enabled check and before this call moves anything, so a disabled
            // button still gives the spacing.
            spacing =
                std::abs(button->GetNode()->AnchoredPosition().x - boosterButtons[0]->GetNode()->AnchoredPosition().x);
        }
        const bool enabled = GameConfig::I().BoosterFor(static_cast<Booster>(i)).enabled;
        button->GetNode()->SetActive(enabled);
        if (enabled) active[static_cast<size_t>(n++)] = button;
    }
    // The default applies when one of the first two buttons is missing or both stand at the same
    // x.
    const float s = spacing > 0.0f ? spacing : DefaultBoosterSpacing;
    for (int j = 0; j < n; ++j) {
        Node* node = active[static_cast<size_t>(j)]->GetNode();
        // With a spacing of 260, three buttons land at -260, 0 and 260, two at -130 and 130, and a
        // single one at 0.
        const float x = s * (static_cast<float>(j) - static_cast<float>(n - 1) / 2.0f);
        node->SetAnchoredPosition({x, node->AnchoredPosition().y});
    }
}

// Redraws the bar from Progress and armed_ and changes neither, so it can be called after any
// change to stock, locks or arming.
void GameScreen::RefreshBoosters() {
    for (int i = 0; i < BoosterCount; ++i) {
        const auto b = static_cast<Booster>(i);
        const auto k = static_cast<size_t>(i);
        const bool unlocked = Progress::BoosterUnlocked(b);
        const int count = Progress::Count(b);
        if (boosterLocks[k] != nullptr) boosterLocks[k]->SetActive(!unlocked);
        if (Label* label = boosterCounts[k]) {
            // The label's parent is switched, so whatever holds the number goes with it. The
            // number and the plus exclude each other by count, and a locked booster shows neither.
            label->GetNode()->Parent()->SetActive(count > 0 && unlocked);
            label->text = std::to_string(count);
        }
        if (boosterPlus[k] != nullptr) boosterPlus[k]->SetActive(count <= 0 && unlocked);
        Button* button = boosterButtons[k];
        if (button == nullptr) continue;
        // A locked booster still answers a tap: it says when it unlocks.
        button->interactable = true;
        // An empty armed_ equals no booster, so with nothing armed each button rests at 1.
        const float rest = armed_ == b ? ArmedScale : 1.0f;
        if (auto* fx = button->GetNode()->GetComponent<UIButtonFx>()) {
            fx->SetRestScale({rest, rest, rest});
        } else {
            button->GetNode()->SetLocalScale(rest);
        }
    }
}

// The gates run in order: daily, live, locked, already armed, out of stock. Only a tap that passes
// them arms a booster or spends a Refresh.
void GameScreen::OnBooster(Booster b) {
    // Must come before BoostersLive, which is also false in a daily game and would swallow the tap
    // without the toast.
    if (IsDaily()) {
        AudioManager::Play(Sfx::Nope, 1.0f, 0.6f);
        if (UIManager* ui = UIManager::Instance()) ui->ShowToast(Loc::Get("daily_no_boosters"), 2.5f);
        return;
    }
    if (!BoostersLive() || tray->IsDragging()) return;
    if (!Progress::BoosterUnlocked(b)) {
        AudioManager::Play(Sfx::Nope, 1.0f, 0.6f);
        const int32_t level = GameConfig::I().BoosterFor(b).unlockLevel;
        if (UIManager* ui = UIManager::Instance()) ui->ShowToast(Loc::Format("booster_unlocks_at", level), 2.0f);
        return;
    }
    // A second tap on the armed booster cancels it. No stock has been taken by then, so nothing
    // has to be given back.
    if (armed_ == b) {
        Disarm();
        return;
    }
    if (Progress::Count(b) <= 0) {
        if (openBoosterPopup) {
            // The callback runs the whole method again, so the gates are checked anew against the
            // state at that time.
            openBoosterPopup(b, [this, b] { OnBooster(b); });
        } else {
            AudioManager::Play(Sfx::Error);
        }
        return;
    }
    // Drops another armed booster first, so the tray's SelectMode and Locked are not both left on
    // when the player switches between Turn and Pick.
    Disarm();
    switch (b) {
        case Booster::Turn:
            armed_ = Booster::Turn;
            tray->SelectMode = true;
            SetHint(Loc::Get("hint_turn"));
            break;
        case Booster::Pick:
            if (session_->Board().IsEmpty()) return;
            armed_ = Booster::Pick;
            tray->Locked = true;
            board->HighlightFilled(session_->Board(), true);
            SetHint(Loc::Get("hint_pick"));
            break;
        case Booster::Refresh:
            // The stock is taken before anything changes; if that fails, the tray and a running
            // rescue stay as they are.
            if (!Progress::UseBooster(Booster::Refresh)) return;
            EndRescue();
            session_->RefreshTray();
            AudioManager::Play(Sfx::Refresh);
            tray->Refresh(true);
            SaveClassic();
            CheckOutcome(0.35f);
            break;
    }
    RefreshBoosters();
}

void GameScreen::OnSlotTapped(int slot) {
    if (armed_ != Booster::Turn || !session_ || slot < 0 || slot >= Core::Session::TraySlots) return;
    if (!session_->Tray()[static_cast<size_t>(slot)]) return;
    // Kept in a local because EndRescue below clears rescue_ before the kind of turn is chosen.
    const bool rescuing = rescue_ && session_->Outcome() == Core::Outcome::Stuck;
    // During a rescue the turn has to pass TurnRescues instead of CanTurn. A refused turn costs
    // nothing and leaves Turn armed, so the player can try another slot.
    if (!(rescuing ? session_->TurnRescues(slot) : session_->CanTurn(slot))) {
        AudioManager::Play(Sfx::Nope, 1.0f, 0.6f);
        tray->Bounce(slot);
        if (UIManager* ui = UIManager::Instance()) ui->ShowToast(Loc::Get("turn_no_help"), 2.0f);
        return;
    }
    if (!Progress::UseBooster(Booster::Turn)) {
        Disarm();
        return;
    }
    EndRescue();
    if (rescuing) {
        session_->RescueTurn(slot);
    } else {
        session_->TurnPiece(slot);
    }
    AudioManager::Play(Sfx::Turn);
    tray->Refresh(false);
    // The piece is drawn turned already; it is seen turning into place.
    if (PieceView* view = tray->PieceAt(slot)) {
        Node* rt = view->Rect();
        // Starts a quarter turn back and unwinds to 0: 45 degrees are left at k = 0.5. OutBack
        // runs a little past the end before it settles.
        rt->SetRotation(90.0f);
        Tween::To(rt, 0.25f, [rt](float k) { rt->SetRotation(90.0f * (1.0f - k)); }).SetEase(Ease::OutBack);
    }
    // Comes after EndRescue, since Disarm would otherwise put the rescue hint back. It also
    // redraws the lowered count.
    Disarm();
    SaveClassic();
    CheckOutcome(0.35f);
}

void GameScreen::OnCellTapped(int index) {
    if (armed_ != Booster::Pick || !session_ || !session_->Board().IsFilled(index)) return;
    if (!Progress::UseBooster(Booster::Pick)) {
        Disarm();
        return;
    }
    // Copied before the pick, because the animation and the goal check below need what the cell
    // held.
    const Core::Board before = session_->Board().Clone();
    EndRescue();
    session_->PickBlock(index);
    Disarm();
    board->Render(session_->Board());
    board->PlayPick(before, index);
    AudioManager::Play(Sfx::Pick);
    Haptics::Play(HapticStrength::Medium);
    const auto cell = static_cast<size_t>(index);
    const int kind = GoalKind(before.Gem[cell], before.Ice[cell] != 0);
    if (kind > 0 && flyLayer != nullptr) Fly(board->CellWorld(index), kind, 0);
    goals->Refresh(true);
    tray->RefreshFits();
    SaveClassic();
    CheckOutcome(0.7f);
}

// Leaves Turn or Pick without touching stock. With nothing armed it returns at once, so the
// current hint stays.
void GameScreen::Disarm() {
    if (!armed_) return;
    armed_.reset();
    tray->SelectMode = false;
    tray->Locked = false;
    if (session_) board->HighlightFilled(session_->Board(), false);
    // Cancelling a booster in the middle of a rescue brings back the rescue hint, as the player
    // still has to choose one.
    SetHint(rescue_ ? Loc::Get("hint_rescue") : std::string());
    RefreshBoosters();
}

void GameScreen::EndRescue() {
    if (!rescue_) return;
    rescue_ = false;
    SetHint({});
}

// An empty text hides the hint and shows the title again.
void GameScreen::SetHint(const std::string& text) {
    if (hintLabel == nullptr) return;
    hintLabel->GetNode()->SetActive(!text.empty());
    if (!text.empty()) hintLabel->text = text;
    // The hint stands in for the title it covers.
    if (titleLabel != nullptr) titleLabel->GetNode()->SetActive(text.empty());
}

void GameScreen::ShowTutorial(bool on) {
    if (tutorialHand == nullptr) return;
    // The loop below has no end, so the old one is stopped both before hiding the hand and before
    // starting another.
    Tween::Kill(tutorialHand);
    tutorialHand->SetActive(on);
    if (!on) return;
    // Both ends are read once here; the running loop doesn't follow later layout changes.
    const Vec3 from = tray->Slot(1)->WorldPosition();
    const Vec3 to = board->Grid()->WorldPosition();
    Node* hand = tutorialHand;
    hand->SetWorldPosition(from);
    hand->SetLocalScale(1.0f);
    Tween::To(hand, 1.8f,
              [hand, from, to](float k) {
                  // The hand waits at the slot until k = 0.15, is halfway at 0.45 and reaches the
                  // grid at 0.75, which is 1.35 of the 1.8 seconds.
                  const float b = Smoothstep(std::clamp((k - 0.15f) / 0.6f, 0.0f, 1.0f));
                  hand->SetWorldPosition(from + (to - from) * b);
                  float scale = 0.85f;
                  // Shrinks to 0.85 as if pressing, holds that while dragging, and grows back to 1
                  // from k = 0.8, so the loop restarts without a jump in size.
                  if (k < 0.15f) scale = 1.0f - 0.15f * (k / 0.15f);
                  if (k > 0.8f) scale = 0.85f + 0.15f * ((k - 0.8f) / 0.2f);
                  hand->SetLocalScale(scale);
              })
        .SetEase(Ease::Linear)
        .SetLoops(-1);
}

}  // namespace Rimefold
