// Replaying a shared game on the game screen: the logged actions one by one, with the
// board's own animations, and at the end the score reached and an offer to play the deal.
#include <string>
#include <utility>

#include "audio/audio_manager.h"
#include "config/game_config.h"
#include "config/replay_rules.h"
#include "core/replay.h"
#include "engine/label.h"
#include "engine/node.h"
#include "game/game_screen.h"
#include "game/shared_games.h"
#include "loc/loc.h"
#include "ui/confirm_popup.h"
#include "ui/ui_manager.h"
#include "views/board_view.h"
#include "views/goal_panel.h"
#include "views/tray_view.h"

namespace Rimefold {
namespace {

void SetShown(Node* node, bool on) {
    if (node != nullptr) node->SetActive(on);
}

}  // namespace

void GameScreen::WatchReplay(Core::SharedGame game) {
    Begin(Core::StartReplay(game.log, ReplayRulesOf(GameConfig::I())));
    replay_ = ReplayRun{std::move(game), 0};
    tutorial_ = false;
    ShowTutorial(false);
    tray->Locked = true;
    // Neither the best score nor the booster stock on screen would be the player's own.
    SetShown(bestRow, false);
    SetShown(boosterBar, false);
    SetShown(replayBar, true);
    ShowTexts();
    RefreshBoosters();
    ShowReplayProgress();
    ShowReplaySpeed();
    ScheduleReplay(ReplayPace * 2.0f);
}

void GameScreen::ScheduleReplay(float seconds) {
    if (!replay_) return;
    const int32_t ticket = ++replay_->ticket;
    Later(seconds / static_cast<float>(ReplaySpeed()), [this, ticket] {
        if (replay_ && replay_->ticket == ticket) ReplayNext();
    });
}

void GameScreen::StepReplaySpeed() {
    if (!replay_) return;
    replaySpeedStep_ = (replaySpeedStep_ + 1) % ReplaySpeeds.size();
    ShowReplaySpeed();
    ScheduleReplay(ReplayPace);
}

void GameScreen::ShowReplaySpeed() {
    if (replaySpeedLabel != nullptr) replaySpeedLabel->text = Loc::Format("replay_speed_n", ReplaySpeed());
}

void GameScreen::SkipReplay() {
    if (!replay_ || !session_) return;
    ReplayRun& run = *replay_;
    ++run.ticket;
    const std::vector<Core::GameAction>& actions = run.game.log.actions;
    const Core::ReplayRules rules = ReplayRulesOf(GameConfig::I());
    int32_t refused = -1;
    for (; run.next < actions.size(); ++run.next) {
        if (!Core::ReplayStep(*session_, actions[run.next], rules)) {
            refused = static_cast<int32_t>(run.next);
            break;
        }
    }
    board->Render(session_->Board());
    tray->Refresh(false);
    goals->Refresh(false);
    shownScore_ = session_->Score();
    ShowTexts();
    EndReplay(refused);
}

void GameScreen::ShowReplayProgress() {
    // Shows the actions already applied: 0 of 12 at the start, and 12 of 12 after the last one,
    // since ReplayNext raises next before calling this.
    if (!replay_ || titleLabel == nullptr) return;
    titleLabel->text = Loc::Format("replay_progress_n", static_cast<int64_t>(replay_->next),
                                   static_cast<int64_t>(replay_->game.log.actions.size()));
}

void GameScreen::ReplayNext() {
    if (!replay_ || !session_) return;
    // Paused (or any other popup over the board): the replay waits.
    if (UIManager* ui = UIManager::Instance(); ui != nullptr && ui->AnyPopupOpen()) {
        ScheduleReplay(ReplayPace);
        return;
    }
    ReplayRun& run = *replay_;
    const std::vector<Core::GameAction>& actions = run.game.log.actions;
    if (run.next >= actions.size()) {
        EndReplay(-1);
        return;
    }
    const Core::GameAction action = actions[run.next];
    const Core::ReplayRules rules = ReplayRulesOf(GameConfig::I());
    const Core::Board before = session_->Board().Clone();
    float pause = ReplayPace;
    if (action.kind == Core::ActionKind::Place) {
        const bool slotOk = action.slot >= 0 && action.slot < Core::Session::TraySlots;
        const std::optional<Core::Piece> piece =
            slotOk ? session_->Tray()[static_cast<size_t>(action.slot)] : std::nullopt;
        const std::optional<Core::MoveResult> placed =
            slotOk ? session_->Place(action.slot, action.cell / Core::Board::Size, action.cell % Core::Board::Size)
                   : std::nullopt;
        if (!placed || !piece) {
            EndReplay(static_cast<int32_t>(run.next));
            return;
        }
        PresentMove(before, *piece, *placed);
        if (placed->clear.Lines() > 0) pause += 0.3f;
    } else {
        if (!Core::ReplayStep(*session_, action, rules)) {
            EndReplay(static_cast<int32_t>(run.next));
            return;
        }
        const Core::Board& after = session_->Board();
        board->Render(after);
        if (action.kind == Core::ActionKind::Pick) board->PlayPick(before, action.cell);
        if (action.kind == Core::ActionKind::Thaw) board->PlayThaw(before, before.Filled & ~after.Filled);
        const bool newTray = action.kind == Core::ActionKind::Refresh || action.kind == Core::ActionKind::Thaw;
        if (newTray) AudioManager::Play(Sfx::Refresh);
        tray->Refresh(newTray);
        goals->Refresh(true);
        pause += 0.2f;
    }
    ++run.next;
    ShowReplayProgress();
    ScheduleReplay(pause);
}

void GameScreen::EndReplay(int32_t refused) {
    if (!replay_) return;
    SetShown(replayBar, false);
    const Core::SharedGame& game = replay_->game;
    const int32_t score = session_->Score();
    std::string message;
    if (refused >= 0) {
        AudioManager::Play(Sfx::Error);
        message = Loc::Format("replay_refused_n", refused + 1);
    } else if (!game.log.actions.empty() && score != game.score) {
        AudioManager::Play(Sfx::Error);
        message = Loc::Format("replay_claim_n", Grouped{game.score});
    } else {
        message = Loc::Format("replay_score_n", Loc::Number(score));
    }
    UIManager* ui = UIManager::Instance();
    auto* confirm = ui != nullptr ? ui->Get<ConfirmPopup>() : nullptr;
    if (confirm == nullptr) return;
    const uint64_t seed = game.log.seed;
    confirm->Show(
        Loc::Get("replay_done"), message, Loc::Get("play_deal"), Loc::Get("home"),
        [this, seed] { SharedGames::PlayDeal(*this, seed); }, [this] { Quit(); });
}

}  // namespace Rimefold
