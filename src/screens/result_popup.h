// ResultPopup: the end of a game: a won level with its stars, a lost level, or
// a finished Classic game with score and best. It shows the coins the game
// left pending and moves them to the balance however it is left (main button,
// home button, back key, or any other close), exactly once.
//
// Call one of the Show operations after the game screen has made the game's
// coins pending (Wallet::SetPending).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/event.h"
#include "screens/burst_hooks.h"
#include "ui/ui_popup.h"

namespace Rimefold {

class Button;
class Image;
class Label;
class LocalizedText;
class Navigator;
class Node;
struct Sprite;

class ResultPopup : public UIPopup {
public:
    enum class Kind : int32_t { LevelWon = 0, LevelLost = 1, Classic = 2, Daily = 3 };
    // A finished daily challenge as its result shows it.
    struct DailyResult {
        int64_t day = 0;  // the challenge's own day (a game clock day number)
        int32_t score = 0;
        int32_t dayBest = 0;   // that day's best, this game included
        int32_t bestEver = 0;  // the best of every daily challenge
        bool newBestEver = false;
        std::string code;  // for the share button; empty: none
    };
    // The earned coins count up from 0 once the popup has scaled in.
    static constexpr float CountDelay = 0.3f;
    static constexpr float CountSeconds = 0.6f;

    Image* ribbon = nullptr;
    const Sprite* winRibbon = nullptr;
    const Sprite* loseRibbon = nullptr;
    Label* titleLabel = nullptr;
    std::array<Image*, 3> stars{};
    const Sprite* starFull = nullptr;
    const Sprite* starEmpty = nullptr;
    Node* starsRow = nullptr;
    Node* scoreBox = nullptr;
    Label* scoreLabel = nullptr;
    Label* bestLabel = nullptr;
    Node* newBestTag = nullptr;
    Node* messageBox = nullptr;
    Label* messageLabel = nullptr;
    Node* coinsRow = nullptr;
    Label* coinsLabel = nullptr;
    Button* mainButton = nullptr;
    Label* mainLabel = nullptr;
    Button* doubleButton = nullptr;
    Button* homeButton = nullptr;
    LocalizedText* homeCaption = nullptr;  // optional: names where the home button goes
    Button* shareButton = nullptr;         // optional: copies the finished Classic game's code
    Button* boardButton = nullptr;         // optional: a daily result's way to the board, while one is configured
    // Optional, the daily challenge's own lines: the rank on the board, the best ever, and the
    // time to the next challenge, each label in a row of its own inside dailyBox.
    Node* dailyBox = nullptr;
    Label* rankLabel = nullptr;
    Label* bestEverLabel = nullptr;
    Label* nextLabel = nullptr;
    // What the panel gives up in height when the row of the double button (or the daily
    // lines) stands empty: the buttons close up under what the result shows.
    float emptyRowHeight = 0.0f;
    BurstHooks burst;
    Kind kind = Kind::LevelWon;
    int32_t level = 0;
    // The coins of this win that can still be doubled; 0 when nothing can.
    int64_t gameCoins = 0;

    Navigator* nav = nullptr;

    void ShowLevelWon(int32_t number, int32_t starCount, bool firstWin);
    // outOfMoves: the move limit ran out (false: no piece fitted).
    void ShowLevelLost(int32_t number, bool outOfMoves);
    // best: the best score after this game; code: the game's code for the share button
    // (empty: no share button).
    void ShowClassic(int32_t score, int32_t best, bool newBest, std::string code = {});
    // The challenge's date in the title, its own bests (never the Classic best) and a
    // countdown to the next challenge that keeps running while the result is open.
    void ShowDaily(const DailyResult& result);
    // The code of the Classic game shown; empty when there is none to share.
    const std::string& ShareCode() const { return shareCode_; }
    // Puts the code on the clipboard and says so in a toast.
    void Share();

    // The double button: asks for a rewarded ad and doubles once it is earned;
    // an ad that ends after the popup closed pays the bonus to the balance.
    void WatchAdToDouble();
    // Adds gameCoins to the pending coins once more (after a rewarded ad);
    // gameCoins then drops to 0, so a result is doubled at most once.
    void DoubleReward();
    // Moves the pending coins to the balance, with the coin sound when any moved.
    static void Collect();

    void OnCreate() override;
    void OnUpdate() override;
    void OnClose() override;
    bool OnBack() override;

private:
    void Setup(bool good, const std::string& title);
    // The panel's height for the row under the coins in use or not.
    void FitPanel(bool rowUsed);
    void ShowCoins();
    // Formats the countdown only when the second it shows changes.
    void ShowCountdown();
    // The board's line of the daily result, derived from the board client; empty hides it.
    // Asked again only when the board client or the language changes.
    void ShowRank();
    // Spreads the daily box's shown rows evenly over its height.
    void PlaceDailyRows();
    // Counts coinsLabel from "+from" to "+to" (a tween on the label).
    void CountCoins(int64_t from, int64_t to, float delay);
    void RevealStar(int32_t index);
    void OnMain();
    void OnHome();
    void ShowLevelsOrHome();

    Subscription mainClicked_;
    Subscription homeClicked_;
    Subscription shareClicked_;
    Subscription boardClicked_;
    Subscription boardChanged_;
    Subscription languageChanged_;
    std::string shareCode_;
    Subscription doubleClicked_;
    int32_t shown_ = 0;  // counts results shown, so a late ad answer knows its own
    float fullHeight_ = 0.0f;
    int64_t dailyDay_ = 0;
    std::optional<int64_t> countdownShown_;  // the whole seconds nextLabel shows
    bool rankStale_ = false;
};

}  // namespace Rimefold
