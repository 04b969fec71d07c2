// The end of a game on the game screen: noticing the session's outcome,
// the second chance, recording the result and coins, and the result popup.
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "ads/ads_manager.h"
#include "audio/audio_manager.h"
#include "board/board_sharing.h"
#include "config/game_config.h"
#include "config/replay_rules.h"
#include "core/game_code.h"
#include "data/progress.h"
#include "data/statistics.h"
#include "data/save_manager.h"
#include "data/wallet.h"
#include "loc/loc.h"
#include "game/game_screen.h"
#include "screens/result_popup.h"
#include "screens/second_chance_popup.h"
#include "ui/ui_manager.h"
#include "views/board_view.h"
#include "views/goal_panel.h"
#include "views/tray_view.h"
#include "views/ui_burst.h"

namespace Rimefold {

// Called after the changes a move, booster or second chance makes. It only schedules the ending,
// so the effects can play first, and does nothing while the game can go on.
void GameScreen::CheckOutcome(float delay) {
    if (!session_ || finished_ || replay_) return;
    const Core::Outcome o = session_->Outcome();
    if (o == Core::Outcome::Playing) return;
    Later(delay, [this, o] { OnOutcome(o); });
}

void GameScreen::OnOutcome(Core::Outcome o) {
    // The wait may have overtaken this call: if a booster changed the outcome meanwhile, or
    // another call finished the game, it is dropped.
    if (!session_ || finished_ || session_->Outcome() != o) return;
    tray->CancelDrag();
    UIManager* ui = UIManager::Instance();
    if (ui != nullptr) ui->CloseAllPopups();
    if (o == Core::Outcome::Won) {
        Finish();
        return;
    }
    // A rescue that ended stuck again is over. Boosters stay dead until the player chooses one
    // from the popup and StartRescue sets the flag anew.
    rescue_ = false;
    SetHint({});
    AudioManager::Play(Sfx::Lose, 1.0f, 0.6f);
    SecondChancePopup* popup = ui != nullptr ? ui->Get<SecondChancePopup>() : nullptr;
    // The daily challenge is the same for everyone: no second chance, no booster to get out.
    const bool chance = !IsDaily() && session_->Revives() < GameConfig::I().secondChancesPerGame;
    const bool rescue = o == Core::Outcome::Stuck && AnyBoosterCouldRescue();
    if (popup != nullptr && (chance || rescue)) {
        std::function<void()> accept;
        // Each offer is passed only when it applies; the other function stays empty. Declining
        // leads to Finish, as does having no popup or nothing to offer.
        if (chance) accept = [this] { OnSecondChance(); };
        std::function<void()> useBooster;
        if (rescue) useBooster = [this] { StartRescue(); };
        popup->Show(o == Core::Outcome::OutOfMoves, std::move(accept), [this] { Finish(); }, std::move(useBooster));
        return;
    }
    Finish();
}

// Tells whether using this booster now would get a stuck game going. Running out of moves doesn't
// count, and neither does a booster that is locked or out of stock.
bool GameScreen::BoosterCouldRescue(Booster b) const {
    if (!session_ || IsDaily() || session_->Outcome() != Core::Outcome::Stuck) return false;
    if (!Progress::BoosterUnlocked(b) || Progress::Count(b) <= 0) return false;
    switch (b) {
        case Booster::Turn:
            for (int slot = 0; slot < Core::Session::TraySlots; ++slot) {
                if (session_->TurnRescues(slot)) return true;
            }
            return false;
        case Booster::Pick:
            return session_->PickRescues();
        case Booster::Refresh:
            return true;  // a fresh tray is dealt to fit
    }
    return false;
}

bool GameScreen::AnyBoosterCouldRescue() const {
    for (int i = 0; i < BoosterCount; ++i) {
        if (BoosterCouldRescue(static_cast<Booster>(i))) return true;
    }
    return false;
}

// Chosen from the popup. The session stays Stuck; the flag is what lets BoostersLive accept taps
// in that state until a booster is used and EndRescue clears it.
void GameScreen::StartRescue() {
    if (!session_ || finished_ || session_->Outcome() != Core::Outcome::Stuck) return;
    rescue_ = true;
    SetHint(Loc::Get("hint_rescue"));
    RefreshBoosters();
}

// Stuck alone isn't enough: between losing and accepting the rescue, the booster bar ignores taps.
bool GameScreen::BoostersLive() const {
    if (!session_ || finished_ || replay_ || IsDaily()) return false;
    const Core::Outcome o = session_->Outcome();
    return o == Core::Outcome::Playing || (rescue_ && o == Core::Outcome::Stuck);
}

void GameScreen::OnSecondChance() {
    if (!session_ || finished_ || IsDaily()) return;
    // Taken after the screen was left (its ad ended later): the game only
    // changes and is stored, and goes on when the player comes back to it.
    const bool shown = IsVisible();
    const GameConfig& config = GameConfig::I();
    // Copied before the thaw, as the animation has to show the rows that are gone.
    const Core::Board before = session_->Board().Clone();
    if (session_->Outcome() == Core::Outcome::OutOfMoves) {
        session_->AddMoves(config.extraMoves);
        goals->Refresh(true);
    } else if (session_->Outcome() == Core::Outcome::Stuck) {
        // The returned mask marks the cells taken away; PlayThaw uses it with the old board over
        // the board already drawn in its new state.
        const uint64_t removed = session_->Thaw(config.thawRows);
        board->Render(session_->Board());
        board->PlayThaw(before, removed);
        if (shown) AudioManager::Play(Sfx::Refresh);
        tray->Refresh(true);
    }
    SaveClassic();
    // The help may not be enough, so the outcome is checked again, but only with the screen
    // showing.
    if (shown) CheckOutcome(0.5f);
}

std::pair<int32_t, bool> GameScreen::RecordLevelWin(const Core::Session& s) {
    const int32_t stars = s.Stars();
    // Recorded before the reward is worked out, because the reward depends on whether this was the
    // first win.
    const bool first = Progress::RecordWin(s.LevelNumber(), stars);
    Wallet::SetPending(GameConfig::I().LevelReward(stars, first), "level " + std::to_string(s.LevelNumber()));
    return {stars, first};
}

// Runs once per game, as finished_ is set before anything else. Records and coins are settled here
// at once, while the popup is only prepared and handed to Done, so leaving the screen before it
// opens loses nothing but the popup.
void GameScreen::Finish() {
    if (finished_ || !session_) return;
    finished_ = true;
    const int32_t number = session_->LevelNumber();
    const Core::Outcome outcome = session_->Outcome();
    std::function<void()> showResult;
    if (IsLevel() && outcome == Core::Outcome::Won) {
        // Named copies rather than structured bindings: lambdas capture them on every toolchain.
        const std::pair<int32_t, bool> win = RecordLevelWin(*session_);
        const int32_t stars = win.first;
        const bool first = win.second;
        AudioManager::Play(Sfx::Win);
        AudioManager::Duck(2.5f);
        if (burst != nullptr) burst->Confetti(140);
        // Captures plain values and not the screen or session, since it runs later, possibly after
        // an ad.
        showResult = [number, stars, first] {
            if (UIManager* ui = UIManager::Instance()) {
                if (auto* popup = ui->Get<ResultPopup>()) popup->ShowLevelWon(number, stars, first);
            }
        };
    } else if (IsLevel()) {
        const bool outOfMoves = outcome == Core::Outcome::OutOfMoves;
        showResult = [number, outOfMoves] {
            if (UIManager* ui = UIManager::Instance()) {
                if (auto* popup = ui->Get<ResultPopup>()) popup->ShowLevelLost(number, outOfMoves);
            }
        };
    } else if (const std::optional<int64_t> day = ChallengeDay()) {
        PlayerData& data = *SaveManager::Data();
        const int32_t score = session_->Score();
        const Statistics::ChallengeRecord record = Statistics::RecordChallengeGame(data, *day, score);
        // Emptied before the save below, so the stored data holds the new record and no finished
        // game to resume.
        SavedSlot().clear();
        Wallet::SetPending(GameConfig::I().ClassicReward(score), "daily challenge");
        SaveManager::Save();
        ResultPopup::DailyResult result{*day, score, record.dayBest, record.bestEver, record.newBestEver, GameCode()};
        // Has to come before the move into the lambda, which leaves `result` without its contents.
        BoardSharing::Keep(result.code);
        showResult = [result = std::move(result)] {
            if (UIManager* ui = UIManager::Instance()) {
                if (auto* popup = ui->Get<ResultPopup>()) popup->ShowDaily(result);
            }
            BoardSharing::Ask(result.code);
        };
    } else {
        PlayerData& data = *SaveManager::Data();
        const int32_t score = session_->Score();
        const bool newBest = Statistics::RecordClassicGame(data, score);
        SavedSlot().clear();
        Wallet::SetPending(GameConfig::I().ClassicReward(score), "classic game");
        SaveManager::Save();
        // The code is made now, while the session is still this game's, and not when the popup
        // opens.
        showResult = [score, newBest, code = GameCode()] {
            if (UIManager* ui = UIManager::Instance()) {
                if (auto* popup = ui->Get<ResultPopup>())
                    popup->ShowClassic(score, SaveManager::Data()->bestScore, newBest, code);
            }
        };
    }
    Done(std::move(showResult));
}

// Returns an empty string when there is no session or it keeps no log. The score and the rules id
// travel with the log.
std::string GameScreen::GameCode() const {
    // Every finished Classic game can be shared as a code that replays it, under the rules it names.
    if (!session_ || session_->Log() == nullptr) return {};
    const uint32_t rules = Core::RulesIdOf(ReplayRulesOf(GameConfig::I()));
    return Core::EncodeGameCode({*session_->Log(), session_->Score(), rules});
}

void GameScreen::Done(std::function<void()> showResult) {
    // A win waits longer, which leaves time for the confetti and the win sound.
    const float delay = session_->Outcome() == Core::Outcome::Won ? 1.1f : 0.4f;
    Later(delay, [this, showResult = std::move(showResult)] {
        if (UIManager* ui = UIManager::Instance()) ui->CloseAllPopups();
        AdsManager* ads = AdsManager::Instance();
        if (ads == nullptr) {
            // With no ads manager nothing stands between the game and its result.
            showResult();
            return;
        }
        // The ads manager counts the game and may show an interstitial first;
        // a screen left meanwhile shows no result (its coins stay pending).
        const int32_t r = round_;
        // A changed round_ means that another round has begun behind the ad, and the old result is
        // then dropped.
        ads->OnGameFinished([this, r, showResult] {
            if (round_ == r) showResult();
        });
    });
}

}  // namespace Rimefold
