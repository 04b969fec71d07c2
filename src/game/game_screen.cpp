/*
 * Starts, resumes, saves and leaves games on the one screen that Classic, the daily challenge and
 * levels share. The Play methods each build a Core::Session and hand it to Begin, which resets
 * per-game state, rebinds the views and swaps the session in. Classic-mode games are then written
 * by SaveClassic to one of two text slots in the player record, chosen by whether the game is a
 * challenge. The round_ counter ties delayed steps to their game: Begin and OnHide raise it, and
 * Later drops a step whose round is past. Layout fits the board between the HUD and the tray, and
 * needs the session set before it relays the tray.
 */
#include "game/game_screen.h"

#include <algorithm>

#include "ads/ads_manager.h"
#include "audio/audio_manager.h"
#include "config/game_config.h"
#include "config/session_state_json.h"
#include "core/daily_seed.h"
#include "data/game_clock.h"
#include "data/progress.h"
#include "data/statistics.h"
#include "data/save_manager.h"
#include "data/wallet.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/random.h"
#include "loc/loc.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "screens/challenge_texts.h"
#include "screens/home_screen.h"
#include "screens/navigator.h"
#include "ui/themes.h"
#include "ui/tween.h"
#include "ui/ui_manager.h"
#include "views/board_view.h"
#include "views/goal_panel.h"
#include "views/tray_view.h"

namespace Rimefold {
namespace {

const GameConfig& Config() { return GameConfig::I(); }
PlayerData& Data() { return *SaveManager::Data(); }

void SetShown(Node* node, bool on) {
    if (node != nullptr) node->SetActive(on);
}
void SetShown(Label* label, bool on) {
    if (label != nullptr) label->GetNode()->SetActive(on);
}

}  // namespace

// Also false before the first game, when there is no session to ask.
bool GameScreen::IsLevel() const { return session_ && session_->Mode() == Core::Mode::Level; }

void GameScreen::OnCreate() {
    UIScreen::OnCreate();
    if (pauseButton != nullptr) pauseClicked_ = pauseButton->onClick.Subscribe([this] { OpenPause(); });
    for (int i = 0; i < BoosterCount; ++i) {
        if (boosterButtons[i] == nullptr) continue;
        // The index is captured by value: the loop variable is gone by the time a click arrives.
        boosterClicked_[i] = boosterButtons[i]->onClick.Subscribe([this, i] { OnBooster(static_cast<Booster>(i)); });
    }
    PlaceBoosterButtons();
    if (replaySpeedButton != nullptr)
        replaySpeedClicked_ = replaySpeedButton->onClick.Subscribe([this] { StepReplaySpeed(); });
    if (replaySkipButton != nullptr) replaySkipClicked_ = replaySkipButton->onClick.Subscribe([this] { SkipReplay(); });
    if (tray != nullptr) {
        dropped_ = tray->Dropped.Subscribe([this](int slot, int row, int col) { OnDropped(slot, row, col); });
        hovering_ = tray->Hovering.Subscribe([this](int slot, int row, int col) { OnHover(slot, row, col); });
        slotTapped_ = tray->SlotTapped.Subscribe([this](int slot) { OnSlotTapped(slot); });
        // The hand teaching the first move steps aside while the finger does it, and comes back if it missed.
        lifted_ = tray->Lifted.Subscribe([this](int) {
            if (tutorial_) ShowTutorial(false);
        });
        returned_ = tray->Returned.Subscribe([this](int) {
            if (tutorial_) ShowTutorial(true);
        });
    }
    if (board != nullptr) cellTapped_ = board->CellTapped.Subscribe([this](int index) { OnCellTapped(index); });
}

// These three events come from shared sources, not from this screen's own nodes, so they are
// listened to just while the screen is enabled; OnDisable drops them again.
void GameScreen::OnEnable() {
    progressChanged_ = Progress::Changed.Subscribe([this] { RefreshBoosters(); });
    themeChanged_ = Themes::Changed.Subscribe([this] { OnThemeChanged(); });
    // A language chosen from the pause menu shows at once.
    languageChanged_ = Loc::Changed.Subscribe([this] {
        // ShowTexts reads the session without a check, so a language change before the first game
        // must stop here.
        if (session_) ShowTexts();
    });
}

void GameScreen::OnDisable() {
    progressChanged_.Reset();
    themeChanged_.Reset();
    languageChanged_.Reset();
}

void GameScreen::OnShow() { Layout(); }

// A resize while hidden is skipped because OnShow lays the screen out afresh anyway.
void GameScreen::OnRectSizeChanged() {
    if (IsVisible()) Layout();
}

void GameScreen::OnThemeChanged() {
    if (!session_) return;
    board->Render(session_->Board());
    tray->Refresh(false);
}

// Back undoes the innermost state first: an armed booster, then a rescue attempt on a stuck board,
// and with neither it asks for the pause menu. Each path reports the press as handled.
bool GameScreen::OnBack() {
    if (armed_) {
        Disarm();
        return true;
    }
    if (rescue_ && session_ && session_->Outcome() == Core::Outcome::Stuck) {
        // Back from trying a booster: the offer again.
        OnOutcome(Core::Outcome::Stuck);
        return true;
    }
    OpenPause();
    return true;
}

void GameScreen::OpenPause() {
    if (openPause) openPause(*this);
}

// Empty and unreadable text both give null, so callers treat either as "nothing to resume" and
// deal a new game; unreadable text also leaves a warning.
std::unique_ptr<Core::Session> GameScreen::ResumeSaved(const std::string& saved) {
    if (saved.empty()) return nullptr;
    const GameConfig& config = Config();
    std::string error;
    if (const std::optional<Core::SessionState> state = SessionStateFromJson(saved, &error)) {
        return Core::Session::FromState(*state, nullptr, &config.score, &config.classic);
    }
    Log::Warning("[Game] The saved game couldn't be read: " + error);
    return nullptr;
}

void GameScreen::PlayClassic(bool resume) {
    const GameConfig& config = Config();
    std::unique_ptr<Core::Session> s = resume ? ResumeSaved(Data().savedClassic) : nullptr;
    if (!s) s = Core::Session::NewClassic(&config.score, &config.classic, NewSeed());
    Begin(std::move(s));
    // Saving straight after Begin puts the new deal in the slot before any move. It must follow
    // Begin, since SavedSlot picks the slot from the state Begin sets.
    SaveClassic();
}

void GameScreen::PlayDailyChallenge() {
    const GameConfig& config = Config();
    const int64_t today = GameClock::Today();
    // The challenge in progress goes on, yesterday's too (a game that ran past midnight
    // counts for its own day); an older one is over with its day.
    std::unique_ptr<Core::Session> s = ResumeSaved(Data().savedDaily);
    const std::optional<int64_t> day = s && s->Log() != nullptr ? Core::DailyDayOf(s->Log()->seed) : std::nullopt;
    // With today as day 100, a saved challenge of day 99 or 100 goes on, while 98 and 101 are
    // dropped. A seed that belongs to no day is dropped too, and that test comes first because the
    // others read the value.
    if (!day || *day < today - 1 || *day > today) s.reset();
    if (!s) s = Core::Session::NewClassic(&config.score, &config.classic, Core::DailySeed(today));
    Begin(std::move(s), true);
    SaveClassic();
}

bool GameScreen::NotOpenYet(uint64_t seed) {
    const std::optional<int64_t> day = Core::DailyDayOf(seed);
    return day && *day > GameClock::Today();
}

void GameScreen::PlaySeed(uint64_t seed) {
    if (NotOpenYet(seed)) {
        RefuseNotOpen();
        return;
    }
    // An ordinary seed has no day, and an empty optional never equals a number, so it falls
    // through to the plain deal below.
    if (Core::DailyDayOf(seed) == GameClock::Today()) {
        PlayDailyChallenge();
        return;
    }
    const GameConfig& config = Config();
    // The challenge flag stays false here, so an earlier day's seed has no ChallengeDay and is
    // saved in the Classic slot.
    Begin(Core::Session::NewClassic(&config.score, &config.classic, seed));
    SaveClassic();
}

// Judges the stored game, not the session on screen. A saved deal without a move counts as nothing
// to lose.
bool GameScreen::DealWouldReplaceGame(uint64_t seed) const {
    if (Core::DailyDayOf(seed) == GameClock::Today()) return false;
    const std::unique_ptr<Core::Session> saved = ResumeSaved(Data().savedClassic);
    return saved && saved->Moves() > 0;
}

void GameScreen::RefuseNotOpen() {
    AudioManager::Play(Sfx::Error);
    if (UIManager* ui = UIManager::Instance()) ui->ShowToast(Loc::Get("daily_not_open"), 3.0f);
}

// The day comes from the seed in the session's log, not from the clock, so a game played past
// midnight keeps its own day.
std::optional<int64_t> GameScreen::ChallengeDay() const {
    if (!challenge_ || !session_ || session_->Log() == nullptr) return std::nullopt;
    return Core::DailyDayOf(session_->Log()->seed);
}

void GameScreen::NoteDayChange() {
    const std::optional<int64_t> day = ChallengeDay();
    if (!day || dayNoticed_ || finished_ || *day >= GameClock::Today()) return;
    dayNoticed_ = true;
    if (UIManager* ui = UIManager::Instance()) {
        ui->ShowToast(Loc::Format("daily_counts_for", ChallengeTexts::Date(*day)), 3.5f);
    }
}

// Returns a reference into the live record, so assigning to it changes the record itself;
// MarkDirty must follow for the change to be written.
std::string& GameScreen::SavedSlot() { return ChallengeDay() ? Data().savedDaily : Data().savedClassic; }

void GameScreen::PlayLevel(int32_t number) {
    const GameConfig& config = Config();
    const Core::LevelDef* def = config.Level(number);
    if (def == nullptr) {
        Log::Error("[Game] No level " + std::to_string(number));
        return;
    }
    Begin(Core::Session::NewLevel(number, *def, &config.score, NewSeed()));
}

uint64_t GameScreen::NewSeed() {
    const auto ticks = static_cast<uint64_t>(Clock::Current().UtcNowTicks());
    // The random part fits in 31 bits, so it stirs the low bits of the clock value: two games
    // begun on the same tick can still get different deals.
    return ticks ^ static_cast<uint64_t>(Random::Range(1, 2147483647));
}

// Needs a non-null session, which it dereferences. The order matters: old state is cleared and the
// round raised first, then the views are bound, then the session is replaced, and layout and
// drawing come after that.
void GameScreen::Begin(std::unique_ptr<Core::Session> s, bool challenge) {
    UIManager* ui = UIManager::Instance();
    if (ui != nullptr) {
        if (ui->Current() != this) {
            ui->Show<GameScreen>();
        } else {
            ui->CloseAllPopups();
        }
    }
    rescue_ = false;
    replay_.reset();
    challenge_ = challenge;
    dayNoticed_ = false;
    Disarm();
    // Voids the previous game's delayed steps. It has to come before this game schedules its own,
    // or those would be dropped as well.
    ++round_;
    // Bound before the old session goes, so no view is left pointing at it.
    tray->Bind(s.get());
    goals->Bind(s.get());
    session_ = std::move(s);
    finished_ = false;
    // A resumed game shows its full score at once instead of starting from zero.
    shownScore_ = session_->Score();
    Layout();
    board->Render(session_->Board());
    tray->Refresh(true);
    const bool level = IsLevel();
    ShowTexts();
    SetShown(bestRow, !level);
    if (const ScorePlace& place = level ? levelScore : classicScore; place.fontSize > 0.0f) {
        Node* box = scoreLabel->GetNode()->Parent();
        box->SetAnchoredPosition(place.position);
        box->SetSize(place.size);
        scoreLabel->fontSize = place.fontSize;
    }
    // Same conditions for everyone: the daily challenge has no boosters; its rules stand in their place.
    SetShown(boosterBar, !IsDaily());
    SetShown(dailyRules, IsDaily());
    // Clears what the previous game may have left visible; a step it scheduled through Later to
    // hide something no longer runs.
    SetShown(replayBar, false);
    SetShown(cheerLabel, false);
    SetShown(chainLabel, false);
    SetShown(pointsLabel, false);

    RefreshBoosters();
    SetHint({});
    // A daily challenge can show the tutorial too, as it is not a level. A resumed game with a
    // move made does not.
    tutorial_ = Config().tutorial && !Data().tutorialDone && !level && session_->Moves() == 0;
    ShowTutorial(tutorial_);
    AudioManager::PlayGameMusic();
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner(true);
    std::string started = level ? "Level " + std::to_string(session_->LevelNumber()) : std::string("Classic");
    started.insert(0, "[Game] ");
    started.append(" started.");
    Log::Info(started);
    NoteDayChange();
    // A resumed game may already be stuck, because SaveClassic keeps such a game until it is
    // finished, so the outcome is checked here and not just after moves.
    CheckOutcome(0.5f);
}

void GameScreen::ShowTexts() {
    // A score animation still running on the label would overwrite the text set next.
    Tween::Kill(scoreLabel);
    scoreLabel->text = Loc::Number(shownScore_);
    if (IsLevel()) {
        titleLabel->text = Loc::Format("level_n", session_->LevelNumber());
        return;
    }
    const std::optional<int64_t> day = ChallengeDay();
    titleLabel->text = day ? ChallengeTexts::Title(*day) : Loc::Get("classic");
    // Must come after the title is set, because a replay puts its count of actions there.
    ShowReplayProgress();
    // The crown holds the best of the game's own kind: the challenge's day, or Classic.
    const int32_t best = day ? Statistics::ChallengeBestOn(Data(), *day) : Data().bestScore;
    // With a best of 500 and 620 on show, the crown reads 620; the record itself is not changed
    // here.
    if (bestLabel != nullptr) bestLabel->text = Loc::Number(std::max(best, shownScore_));
}

void GameScreen::SaveClassic() {
    // A replay is someone else's game: it never replaces the player's own.
    if (!session_ || session_->Mode() != Core::Mode::Classic || replay_) return;
    // Both conditions are needed: a stuck board still waiting on the second chance is not Playing,
    // but it is unfinished and must stay saved. A finished game empties its slot.
    const bool over = session_->Outcome() != Core::Outcome::Playing && finished_;
    SavedSlot() = over ? std::string() : SessionStateToJson(session_->ToState());
    SaveManager::MarkDirty();
}

void GameScreen::Restart() {
    if (!session_) return;
    if (replay_) {
        // Replays are handled before the other kinds, so a restart never clears the player's own
        // save. WatchReplay takes the game by value, so the copy outlives the reset of replay_.
        WatchReplay(replay_->game);
        return;
    }
    if (IsLevel()) {
        PlayLevel(session_->LevelNumber());
        return;
    }
    // The game is thrown away, not the best score the player saw it reach.
    PlayerData& data = Data();
    if (const std::optional<int64_t> day = ChallengeDay()) {
        Statistics::RecordChallengeScore(data, *day, session_->Score());
        // PlayDailyChallenge resumes whatever this slot holds, so without clearing it the
        // abandoned game would come back instead of a fresh deal.
        data.savedDaily.clear();
        SaveManager::Save();
        PlayDailyChallenge();  // again and again on the same day; the next day's once it has begun
        return;
    }
    data.bestScore = std::max(data.bestScore, session_->Score());
    data.savedClassic.clear();
    SaveManager::Save();
    PlayClassic(false);
}

void GameScreen::Quit() {
    SaveClassic();
    SaveManager::Save();
    // A level without a levels map to return to falls through to the home screen.
    if (IsLevel() && nav != nullptr && nav->showLevels) {
        nav->showLevels();
        return;
    }
    if (UIManager* ui = UIManager::Instance()) ui->Show<HomeScreen>();
}

void GameScreen::OnHide() {
    if (tray != nullptr) tray->CancelDrag();
    if (session_ && !finished_ && IsLevel() && session_->Outcome() == Core::Outcome::Won) {
        // Left before the result showed: the win still counts, and its coins go straight to the balance.
        finished_ = true;
        // Recording makes the coins pending and ClaimPending then collects them, so the order is
        // fixed. finished_, set just before, keeps a second hide from counting the win again.
        RecordLevelWin(*session_);
        Wallet::ClaimPending();
    }
    SaveClassic();
    ++round_;
}

void GameScreen::Later(float seconds, std::function<void()> step) {
    // A step scheduled in round 7 is dropped if a new game has raised round_ to 8 when the delay
    // ends.
    const int32_t r = round_;
    Tween::Delay(this, seconds, [this, r, step = std::move(step)] {
        if (round_ == r) step();
    });
}

void GameScreen::Layout() {
    if (safeArea == nullptr || boardFrame == nullptr) return;
    // The safe-area fitter above this screen already stands it on top of the
    // banner: counting the banner here as well would lift everything twice.
    const float banner = 0.0f;
    const Vec2 area = safeArea->Size();
    const float hudH = hud != nullptr ? hud->Size().y : 0.0f;
    const float barH = boosterBar != nullptr ? boosterBar->Size().y : 0.0f;
    const float trayH = trayArea != nullptr ? trayArea->Size().y : 0.0f;
    if (boosterBar != nullptr) boosterBar->SetAnchoredPosition({0.0f, banner + 16.0f});
    if (dailyRules != nullptr) dailyRules->SetAnchoredPosition({0.0f, banner + 16.0f + barH / 2.0f});
    const float avail = area.y - (hudH + 170.0f) - banner - 16.0f - barH - trayH;
    // For a 1080 by 1920 area with HUD 120, bar 140 and tray 300, avail is 1920 - 290 - 16 - 140 -
    // 300 = 1174, and the side is min(1044, 1150) capped to 1040. When avail is 500, the side
    // stays at its minimum of 520.
    const float side = std::clamp(std::min(area.x - 36.0f, avail - 24.0f), 520.0f, 1040.0f);
    boardFrame->SetSizeDelta({side, side});
    // In the first example 134 units are spare: 30% (40.2) goes above the board and 35% (46.9)
    // between board and tray, with the rest left over. The floor of zero stops a board larger than
    // avail from producing negative gaps.
    const float spare = std::max(0.0f, avail - side);
    const float top = hudH + 170.0f + 0.3f * spare;
    boardFrame->SetAnchoredPosition({0.0f, -top});
    if (trayArea != nullptr) trayArea->SetAnchoredPosition({0.0f, -(top + side + 0.35f * spare)});
    // Runs after the frame has its new size, so the cells are laid out for the current square.
    if (board != nullptr) board->Relayout();
    if (session_ && tray != nullptr) tray->Relayout();
}

}  // namespace Rimefold
