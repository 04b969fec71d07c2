// GameScreen: the screen a game is played on, and the controller that drives
// one Core::Session from its first deal to its result.
//
// It binds the board, the tray and the goal panel to the session, turns every
// drop of the tray into a move and the move's result into animation, sound,
// vibration and statistics, runs the three boosters, offers the second chance
// and hands a finished game to the result popup. The Classic game in progress
// is kept in the player record after every change, so it survives a restart.
//
// The scene sets every reference below before the first frame; those marked
// optional may stay null. The player record must be loaded before a game
// starts. Every delayed step goes through Later, so nothing scheduled for one
// game runs in the next one or after the screen was left.
//
//   game_screen.cpp           starting, resuming, leaving, Later, Layout
//   game_screen_moves.cpp     hover, drop and the feedback of a move
//   game_screen_boosters.cpp  boosters, hint, tutorial hand
//   game_screen_outcome.cpp   outcome, second chance, finishing a game
//   game_screen_replay.cpp    replaying a shared game move by move
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "config/booster.h"
#include "core/board.h"
#include "core/game_code.h"
#include "core/move_result.h"
#include "core/outcome.h"
#include "core/session.h"
#include "engine/geometry.h"
#include "platform/event.h"
#include "ui/ui_screen.h"

namespace Rimefold {

class BoardView;
class Button;
class GoalPanel;
class Image;
class Label;
class Navigator;
class Node;
class TrayView;
class UIBurst;
struct Sprite;

class GameScreen : public UIScreen {
public:
    BoardView* board = nullptr;
    TrayView* tray = nullptr;
    GoalPanel* goals = nullptr;
    UIBurst* burst = nullptr;  // optional
    Node* boardFrame = nullptr;
    Node* trayArea = nullptr;
    Node* boosterBar = nullptr;
    // optional: a replay's speed and skip buttons, shown in the booster bar's place
    Node* replayBar = nullptr;
    Button* replaySpeedButton = nullptr;
    Label* replaySpeedLabel = nullptr;
    Button* replaySkipButton = nullptr;
    Node* dailyRules = nullptr;  // optional: shown in the booster bar's place during the daily challenge
    Node* hud = nullptr;
    Node* safeArea = nullptr;
    Button* pauseButton = nullptr;
    Label* titleLabel = nullptr;
    Label* scoreLabel = nullptr;
    Label* bestLabel = nullptr;
    Node* bestRow = nullptr;
    // Where the score stands and how big it reads: Classic has the band under
    // the top bar to itself, a level gives it to the goal panel. A zero font
    // size leaves the scene's placement alone.
    struct ScorePlace {
        Vec2 position;  // of the score label's parent, the box it fills
        Vec2 size;
        float fontSize = 0.0f;
    };
    ScorePlace classicScore;
    ScorePlace levelScore;
    std::array<Button*, 3> boosterButtons{};  // in Booster order
    std::array<Label*, 3> boosterCounts{};    // each inside its badge (the label's parent node)
    std::array<Node*, 3> boosterPlus{};
    std::array<Node*, 3> boosterLocks{};
    Label* hintLabel = nullptr;  // optional
    Label* cheerLabel = nullptr;
    Label* chainLabel = nullptr;
    Image* chainBadge = nullptr;  // optional: the badge behind the chain text, tinted per notice
    Label* pointsLabel = nullptr;
    Node* tutorialHand = nullptr;  // optional
    std::array<const Sprite*, 3> gemSprites{};
    const Sprite* iceSprite = nullptr;
    Node* flyLayer = nullptr;  // optional: without it nothing flies to the goals
    Navigator* nav = nullptr;  // optional: the way back to the levels map

    // Set by the pause and booster popups' builders (the popups live above this
    // layer). Empty: the pause button and back do nothing visible, and a
    // booster with none left plays the error sound. openBoosterPopup runs
    // onBought after a pack was bought.
    std::function<void(GameScreen&)> openPause;
    std::function<void(Booster, std::function<void()> onBought)> openBoosterPopup;

    // Null until the first game starts; stays after the screen is left, until the next game.
    const Core::Session* Session() const { return session_.get(); }
    bool IsLevel() const;
    bool Finished() const { return finished_; }
    bool TutorialShowing() const { return tutorial_; }
    std::optional<Booster> Armed() const { return armed_; }
    bool Rescuing() const { return rescue_; }

    // Resumes the saved Classic game when asked and it can be read, else deals a new one.
    void PlayClassic(bool resume);
    // Today's daily challenge (a Classic game on the seed of today's date): the one in
    // progress, else a fresh deal. It is kept apart from the Classic game in progress.
    void PlayDailyChallenge();
    // A fresh Classic game on a friend's seed ("play this seed"); today's daily seed
    // plays today's challenge, an earlier day's is an ordinary game on that deal, and a
    // later day's is refused (RefuseNotOpen): that challenge has not opened yet.
    void PlaySeed(uint64_t seed);
    // Whether PlaySeed(seed) would throw away the player's Classic game in progress (one
    // with a move made); today's daily seed plays the challenge and never does.
    bool DealWouldReplaceGame(uint64_t seed) const;
    // The seed is a daily challenge's of a later day than the player's today.
    static bool NotOpenYet(uint64_t seed);
    // Tells the player, with the error sound, that a challenge not yet open cannot be played.
    static void RefuseNotOpen();
    // The day of the daily challenge being played; nothing for any other game (a
    // friend's code of an earlier challenge included).
    std::optional<int64_t> ChallengeDay() const;
    bool IsDaily() const { return ChallengeDay().has_value(); }
    // Plays a shared game back on the board, one action at a time, under this build's
    // rules; the player only watches. Ends with the score reached (or the first action the
    // rules refuse) and an offer to play the same deal. Nothing is counted or saved.
    void WatchReplay(Core::SharedGame game);
    bool Replaying() const { return replay_.has_value(); }
    // Actions replayed so far.
    int32_t ReplayedActions() const { return replay_ ? static_cast<int32_t>(replay_->next) : 0; }
    // Seconds between two replayed actions at the first speed step.
    static constexpr float ReplayPace = 0.55f;
    // The speed steps a replay offers, as multiples of ReplayPace's speed.
    static constexpr std::array<int32_t, 4> ReplaySpeeds{1, 2, 4, 8};
    // The current replay speed (kept from one replay to the next).
    int32_t ReplaySpeed() const { return ReplaySpeeds[replaySpeedStep_]; }
    // The next speed step, after the fastest the first again; the wait for the next action
    // starts anew at the new speed.
    void StepReplaySpeed();
    // Replays every action left at once and ends the replay as it would have ended.
    void SkipReplay();
    // Level `number`, counted from 1; an unknown number logs an error and changes nothing.
    void PlayLevel(int32_t number);
    // The same kind of game again; a Classic restart drops the saved game first.
    void Restart();
    // Saves and leaves to the levels map (a level) or the home screen.
    void Quit();
    // Places board, tray and booster bar for the current safe area.
    void Layout();

    // Runs `step` after `seconds` of unscaled time unless a new game began or
    // the screen was left meanwhile.
    void Later(float seconds, std::function<void()> step);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnShow() override;
    void OnHide() override;
    void OnRectSizeChanged() override;
    bool OnBack() override;

    // Drop and hover reports of the tray: anchor (row, col); row < 0 is off the board.
    void OnHover(int slot, int row, int col);
    void OnDropped(int slot, int row, int col);
    // Booster taps, and the targets of an armed booster.
    void OnBooster(Booster b);
    void OnSlotTapped(int slot);
    void OnCellTapped(int index);

    // Goal kind of a removed cell: the gem kind when the level asks for that
    // gem, 4 for ice when it asks to break ice, else 0 (always 0 in Classic).
    int GoalKind(int gem, bool ice) const;
    // Board index of the piece's gem cell with the piece's top-left at (row, col).
    static int GemIndexAt(const Core::Piece& p, int row, int col);

private:
    // challenge: the game is today's daily challenge (started or resumed as one).
    void Begin(std::unique_ptr<Core::Session> s, bool challenge = false);
    // A stored game read back; null (with a warning when the text was unreadable) otherwise.
    static std::unique_ptr<Core::Session> ResumeSaved(const std::string& saved);
    // The record field the current Classic game is kept in: savedDaily or savedClassic.
    std::string& SavedSlot();
    // A daily challenge whose day has passed while it runs: tells the player, once a game,
    // that it still counts for its own day.
    void NoteDayChange();
    void SaveClassic();
    static uint64_t NewSeed();
    void OpenPause();

    // The board, tray, sounds and labels of a placed piece (for a drop and a replayed move alike).
    void PresentMove(const Core::Board& before, const Core::Piece& piece, const Core::MoveResult& res);
    void ReplayNext();
    // The next ReplayNext after `seconds` at the first speed step; any step waiting before is dropped.
    void ScheduleReplay(float seconds);
    void ShowReplaySpeed();
    // The title counts the replayed actions: "Replay · 12/87".
    void ShowReplayProgress();
    // Stops the replay at `refused` (an action index; -1: the log ran out) and says how it ended.
    void EndReplay(int32_t refused);
    void ShowCheer(const Core::MoveResult& res);
    void ShowChainLost();
    void ShowPoints(int32_t points, Vec3 world);
    void CountScore();
    void FlyGoals(const Core::Board& before, const Core::Piece& piece, const Core::MoveResult& res);
    void Fly(Vec3 from, int kind, int order);
    void OnThemeChanged();
    // Title, score and best in the current language.
    void ShowTexts();

    void PlaceBoosterButtons();
    void RefreshBoosters();
    void Disarm();
    void SetHint(const std::string& text);
    void ShowTutorial(bool on);

    void CheckOutcome(float delay);
    void OnOutcome(Core::Outcome o);
    // A stuck board with a booster in stock that could make room: the player may
    // use it (no revive counted) before the second chance or the result.
    bool BoosterCouldRescue(Booster b) const;
    bool AnyBoosterCouldRescue() const;
    void StartRescue();
    // A booster acted: the outcome is judged afresh, and a board still stuck is offered again.
    void EndRescue();
    // The booster bar answers while Playing, and on a stuck board once the player chose a booster.
    bool BoostersLive() const;
    void OnSecondChance();
    void Finish();
    // The finished game's code for sharing (and for the board); empty without a log.
    std::string GameCode() const;
    void Done(std::function<void()> showResult);
    // Stars of the win and whether it was the first; makes the level's coins pending.
    static std::pair<int32_t, bool> RecordLevelWin(const Core::Session& s);

    std::unique_ptr<Core::Session> session_;
    int32_t shownScore_ = 0;
    std::optional<Booster> armed_;
    bool finished_ = false;
    bool tutorial_ = false;
    bool rescue_ = false;  // stuck, and the player chose to try a booster
    int32_t round_ = 0;

    struct ReplayRun {
        Core::SharedGame game;
        size_t next = 0;     // the action replayed next
        int32_t ticket = 0;  // of the one scheduled ReplayNext that may run
    };
    std::optional<ReplayRun> replay_;
    size_t replaySpeedStep_ = 0;
    Subscription replaySpeedClicked_;
    Subscription replaySkipClicked_;
    bool challenge_ = false;
    bool dayNoticed_ = false;

    Subscription pauseClicked_;
    std::array<Subscription, 3> boosterClicked_;
    Subscription dropped_;
    Subscription hovering_;
    Subscription slotTapped_;
    Subscription lifted_;
    Subscription returned_;
    Subscription cellTapped_;
    Subscription progressChanged_;
    Subscription themeChanged_;
    Subscription languageChanged_;
};

}  // namespace Rimefold
