#include "game/autoplay.h"

#include "config/game_config.h"
#include "core/bot.h"
#include "data/wallet.h"
#include "engine/button.h"
#include "engine/frame_requests.h"
#include "engine/node.h"
#include "engine/time.h"
#include "game/game_screen.h"
#include "screens/home_screen.h"
#include "screens/result_popup.h"
#include "screens/reward_popup.h"
#include "screens/second_chance_popup.h"
#include "ui/confirm_popup.h"
#include "ui/ui_manager.h"
#include "views/ad_placeholder_view.h"
#include "views/board_view.h"
#include "views/piece_view.h"
#include "views/tray_view.h"

namespace Rimefold {
namespace {

Vec2 CenterOf(const Node& node) { return node.LocalToScreen(node.LocalRect().Center()); }

bool Usable(const Button* b) {
    return b != nullptr && b->GetNode()->ActiveInHierarchy() && b->IsInteractable();
}

}  // namespace

// The longest gesture is a drag: a press, dragFrames moves and a release, 18 events for 16 frames,
// so the queue need not grow while playing.
void Autoplay::OnCreate() { pending_.reserve(static_cast<size_t>(dragFrames) + 4); }

void Autoplay::OnUpdate() {
    if (!send || ui == nullptr) return;
    FrameRequests::Continue();  // it plays as a finger would, frame by frame
    if (next_ < pending_.size()) {
        send(pending_[next_++]);
        return;
    }
    rest_ -= Time::UnscaledDeltaTime();
    if (rest_ > 0.0f) return;
    pending_.clear();
    next_ = 0;
    Plan();
    if (!pending_.empty()) {
        ++gestures_;
        rest_ = restSeconds;
    }
}

void Autoplay::Plan() {
    if (ads != nullptr && ads->Showing()) {
        if (ads->CanClose() && Usable(ads->closeButton)) Tap(*ads->closeButton->GetNode());
        // Returns even when the ad cannot be closed yet, so nothing beneath it is tapped.
        return;
    }
    if (!ui->OpenStack().empty()) {
        UIPopup* top = ui->OpenStack().back();
        // A popup still scaling in takes no taps yet; try again after a rest.
        if (!PlanPopup(*top)) rest_ = restSeconds;
        return;
    }
    UIScreen* current = ui->Current();
    // Screens other than the home and game screens get no gesture; the bot waits for them to pass.
    if (current == nullptr || !current->IsVisible()) return;
    if (dynamic_cast<HomeScreen*>(current) != nullptr) {
        if (classicButton != nullptr && classicButton->ActiveInHierarchy()) Tap(*classicButton);
        return;
    }
    if (current == game) PlanMove();
}

bool Autoplay::PlanPopup(UIPopup& popup) {
    Button* choice = nullptr;
    if (auto* result = dynamic_cast<ResultPopup*>(&popup)) {
        choice = result->mainButton;
    } else if (auto* chance = dynamic_cast<SecondChancePopup*>(&popup)) {
        // Every other offer is taken with coins when they suffice, so both ways get played.
        const bool pay = takeNextChance_ && Wallet::Coins() >= GameConfig::I().secondChancePrice;
        // Falls back to giving up when the coins button cannot be pressed, even if the coins
        // suffice.
        choice = pay && Usable(chance->coinsButton) ? chance->coinsButton : chance->giveUpButton;
        takeNextChance_ = !takeNextChance_;
    } else if (auto* reward = dynamic_cast<RewardPopup*>(&popup)) {
        choice = reward->claimButton;
    } else if (auto* confirm = dynamic_cast<ConfirmPopup*>(&popup)) {
        // The notices that ask (a reset save) are answered with OK: every other way out runs the other answer.
        choice = confirm->okButton;
    } else {
        choice = Usable(popup.closeButton) ? popup.closeButton : popup.backgroundButton;
    }
    if (!Usable(choice)) {
        // A popup with no button to press is closed directly, or the bot would be stuck behind it.
        // One whose button exists but is not usable yet is left for a later try.
        if (choice == nullptr) popup.Close();
        return false;
    }
    Tap(*choice->GetNode());
    return true;
}

bool Autoplay::PlanMove() {
    const Core::Session* session = game->Session();
    if (session == nullptr || game->Finished() || session->Outcome() != Core::Outcome::Playing) return false;
    TrayView* tray = game->tray;
    // Planning waits until the tray has let go of the last piece, so two drags never overlap.
    if (tray == nullptr || tray->IsDragging() || game->Armed()) return false;
    Core::BotMove move;
    if (!Core::Bot::Choose(*session, rng_, move, skill)) return false;
    const PieceView* view = tray->PieceAt(move.slot);
    Node* layer = tray->dragLayer;
    if (view == nullptr || layer == nullptr || !view->Piece()) return false;
    // The tray keeps the piece's top-left cell Lift units above the finger, offset
    // from the piece's centre: aim the finger so that cell lands on the target.
    const std::optional<Vec2> cell = layer->WorldToLocal(game->board->CellWorld(move.row * 8 + move.col));
    if (!cell) return false;
    // With the cell at y 500, an offset of 40 and a lift of 120, the finger goes to y 340. It is
    // worked out in the drag layer's units and turned into screen points for the event.
    const Vec2 finger = *cell - view->Offset(0, 0) - Vec2{0.0f, TrayView::Lift()};
    Drag(CenterOf(*tray->Slot(move.slot)), layer->LocalToScreen(finger));
    return true;
}

void Autoplay::Tap(const Node& node) {
    const Vec2 at = CenterOf(node);
    // Press and release are separate entries, so they reach the engine in different frames.
    pending_.push_back({InputEventKind::PointerDown, at, 0});
    pending_.push_back({InputEventKind::PointerUp, at, 0});
}

void Autoplay::Drag(Vec2 from, Vec2 to) {
    pending_.push_back({InputEventKind::PointerDown, from, 0});
    // At least one step, which keeps the division below away from zero.
    const int steps = dragFrames > 1 ? dragFrames : 1;
    for (int i = 1; i <= steps; ++i) {
        // Counting from 1 makes the last k exactly 1, so the final move is already on the target
        // before the release; with 16 steps the first covers 1/16 of the way.
        const float k = static_cast<float>(i) / static_cast<float>(steps);
        pending_.push_back({InputEventKind::PointerMove, from + (to - from) * k, 0});
    }
    pending_.push_back({InputEventKind::PointerUp, to, 0});
}

}  // namespace Rimefold
