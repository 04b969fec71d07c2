/*
 * Shows how a level, a Classic game or a daily challenge ended, pays out the pending coins and
 * sends the player on. A Show method sets kind, calls Setup to clear the last result and open the
 * popup, then fills in its own parts. While a daily result is open, OnUpdate keeps the countdown
 * and rank current. The coins row displays what is pending; Collect claims it when the popup
 * closes or a way out is chosen. An ad can pay the level's reward once more, and shown_ tells its
 * late answer which result it belongs to.
 */
#include "screens/result_popup.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "ads/ads_manager.h"
#include "audio/audio_manager.h"
#include "config/game_config.h"
#include "board/board_client.h"
#include "data/game_clock.h"
#include "data/player_data.h"
#include "data/save_manager.h"
#include "data/wallet.h"
#include "engine/application.h"
#include "engine/frame_requests.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "loc/loc.h"
#include "loc/localized_text.h"
#include "platform/ticks.h"
#include "screens/challenge_texts.h"
#include "screens/home_screen.h"
#include "screens/navigator.h"
#include "ui/tween_ext.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

constexpr Color SparkleGold{1.0f, 0.85f, 0.3f, 1.0f};

void SetShown(Node* node, bool shown) {
    if (node != nullptr) node->SetActive(shown);
}

// "+1,234".
std::string PlusCoins(int64_t coins) { return "+" + Loc::Number(coins); }

int64_t PendingCoins() {
    const PlayerData* data = SaveManager::Data();
    return data != nullptr ? data->pendingCoins : 0;
}

bool RewardedAdReady() {
    const AdsManager* ads = AdsManager::Instance();
    return ads != nullptr && ads->RewardedReady();
}

}  // namespace

void ResultPopup::OnCreate() {
    UIPopup::OnCreate();
    if (mainButton != nullptr) mainClicked_ = mainButton->onClick.Subscribe([this] { OnMain(); });
    if (homeButton != nullptr) homeClicked_ = homeButton->onClick.Subscribe([this] { OnHome(); });
    if (doubleButton != nullptr) doubleClicked_ = doubleButton->onClick.Subscribe([this] { WatchAdToDouble(); });
    if (shareButton != nullptr) shareClicked_ = shareButton->onClick.Subscribe([this] { Share(); });
    if (boardButton != nullptr) {
        boardClicked_ = boardButton->onClick.Subscribe([this] {
            if (nav != nullptr && nav->openBoard) nav->openBoard();
        });
    }
    // Only a mark is set here; OnUpdate redraws the rank while a daily result is open.
    boardChanged_ = BoardClient::Changed.Subscribe([this] { rankStale_ = true; });
    languageChanged_ = Loc::Changed.Subscribe([this] {
        rankStale_ = true;
        // Forgetting the shown second makes the next update rewrite the countdown in the new
        // language.
        countdownShown_.reset();
    });
}

// Brings the popup to a blank state that the Show methods build on. They must set kind first,
// because the home caption depends on it, and show their rows afterwards, because this hides them.
void ResultPopup::Setup(bool good, const std::string& title) {
    gameCoins = 0;
    ++shown_;
    // Stars still due from the last result must not pop up over this one.
    for (Image* star : stars) {
        if (star == nullptr) continue;
        // Two targets: the delay before RevealStar runs on the image, the scaling on its node.
        Tween::Kill(star);
        Tween::Kill(star->GetNode());
        star->sprite = starEmpty;
        star->GetNode()->SetLocalScale(1.0f);
    }
    if (ribbon != nullptr) ribbon->sprite = good ? winRibbon : loseRibbon;
    if (titleLabel != nullptr) titleLabel->text = title;
    SetShown(starsRow, false);
    SetShown(scoreBox, false);
    SetShown(messageBox, false);
    SetShown(coinsRow, false);
    SetShown(newBestTag, false);
    if (bestLabel != nullptr) SetShown(bestLabel->GetNode(), true);
    SetShown(dailyBox, false);
    if (doubleButton != nullptr) SetShown(doubleButton->GetNode(), false);
    shareCode_.clear();
    if (shareButton != nullptr) SetShown(shareButton->GetNode(), false);
    // A level's result goes back to the map, a Classic one home: the button says which.
    const bool levelGame = kind == Kind::LevelWon || kind == Kind::LevelLost;
    if (homeCaption != nullptr) homeCaption->SetKey(levelGame && nav != nullptr && nav->showLevels ? "levels" : "home");
    if (boardButton != nullptr) SetShown(boardButton->GetNode(), false);
    Open();
}

// Measures the panel on the first call and works from that height afterwards, so repeated results
// without the extra row don't shrink it further and further.
void ResultPopup::FitPanel(bool rowUsed) {
    if (panel == nullptr) return;
    if (fullHeight_ <= 0.0f) fullHeight_ = panel->Size().y;
    panel->SetSize({panel->Size().x, fullHeight_ - (rowUsed ? 0.0f : emptyRowHeight)});
}

void ResultPopup::ShowCoins() {
    const int64_t pending = PendingCoins();
    SetShown(coinsRow, pending > 0);
    CountCoins(0, pending, CountDelay);
}

// Writes the starting amount at once, so the label is right during the delay, and stops an earlier
// count that would write over this one.
void ResultPopup::CountCoins(int64_t from, int64_t to, float delay) {
    if (coinsLabel == nullptr) return;
    Tween::Kill(coinsLabel);
    coinsLabel->text = PlusCoins(from);
    Label* label = coinsLabel;
    Tween::To(label, CountSeconds,
              [label, from, to](float k) {
                  // Worked in double and rounded to whole coins: from 100 to 150 at k = 0.5 gives
                  // 125.
                  label->text =
                      PlusCoins(from + static_cast<int64_t>(std::llround(static_cast<double>(to - from) * k)));
              })
        .SetEase(Ease::OutCubic)
        .SetDelay(delay);
}

void ResultPopup::ShowLevelWon(int32_t number, int32_t starCount, bool firstWin) {
    kind = Kind::LevelWon;
    level = number;
    Setup(true, Loc::Get("level_complete"));
    SetShown(starsRow, true);
    for (int32_t i = 0; i < static_cast<int32_t>(stars.size()); ++i) {
        Image* star = stars[static_cast<size_t>(i)];
        if (star != nullptr && i < starCount) {
            // One after another: star 0 after 0.35 s, star 1 after 0.65 s. A star with no image is
            // skipped, which is why RevealStar needs no null check.
            Tween::Delay(star, 0.35f + 0.3f * static_cast<float>(i), [this, i] { RevealStar(i); });
        }
    }
    ShowCoins();
    const GameConfig& config = GameConfig::I();
    if (mainLabel != nullptr) mainLabel->text = Loc::Get(number < config.LevelCount() ? "next" : "done");
    gameCoins = config.LevelReward(starCount, firstWin);
    // The offer is for this level's own reward, which need not equal the pending total in the
    // coins row.
    const bool canDouble = config.doubleWithAd && gameCoins > 0 && RewardedAdReady();
    if (doubleButton != nullptr) SetShown(doubleButton->GetNode(), canDouble);
    FitPanel(canDouble);
}

void ResultPopup::RevealStar(int32_t index) {
    Image* star = stars[static_cast<size_t>(index)];
    Node* node = star->GetNode();
    star->sprite = starFull;
    node->SetLocalScale(1.6f);
    TweenExt::TweenScale(node, 1.0f, 0.35f, Ease::OutBack);
    AudioManager::Play(Sfx::Star, 1.0f + 0.12f * static_cast<float>(index), 1.0f);
    burst.Sparkles(node->WorldPosition(), SparkleGold, 12, 500.0f);
}

void ResultPopup::ShowLevelLost(int32_t number, bool outOfMoves) {
    kind = Kind::LevelLost;
    level = number;
    Setup(false, Loc::Get("level_failed"));
    SetShown(messageBox, true);
    if (messageLabel != nullptr) messageLabel->text = Loc::Get(outOfMoves ? "lost_moves" : "lost_room");
    if (mainLabel != nullptr) mainLabel->text = Loc::Get("retry");
    FitPanel(false);
}

void ResultPopup::ShowClassic(int32_t score, int32_t best, bool newBest, std::string code) {
    kind = Kind::Classic;
    Setup(true, Loc::Get(newBest ? "new_best" : "game_over"));
    if (ribbon != nullptr) ribbon->sprite = newBest ? winRibbon : loseRibbon;
    SetShown(scoreBox, true);
    if (scoreLabel != nullptr) scoreLabel->text = Loc::Number(score);
    // A new best says so once, in the title: the score is the best, and no tag repeats it.
    if (bestLabel != nullptr) {
        bestLabel->text = Loc::Format("best_n", Loc::Number(best));
        SetShown(bestLabel->GetNode(), !newBest);
    }
    if (newBest) burst.Confetti(120);
    ShowCoins();
    if (mainLabel != nullptr) mainLabel->text = Loc::Get("play_again");
    shareCode_ = std::move(code);
    if (shareButton != nullptr) SetShown(shareButton->GetNode(), !shareCode_.empty());
    FitPanel(false);
}

void ResultPopup::ShowDaily(const DailyResult& result) {
    kind = Kind::Daily;
    // A result can belong to another day than today; its best is then shown with that date.
    const bool today = result.day == GameClock::Today();
    Setup(true, Loc::Get(result.newBestEver ? "new_best" : "daily_challenge"));
    if (ribbon != nullptr) ribbon->sprite = result.newBestEver ? winRibbon : loseRibbon;
    SetShown(scoreBox, true);
    if (scoreLabel != nullptr) scoreLabel->text = Loc::Number(result.score);
    if (bestLabel != nullptr) {
        bestLabel->text =
            today ? Loc::Format("daily_best_n", Loc::Number(result.dayBest))
                  : Loc::Format("daily_best_on", ChallengeTexts::Date(result.day), Loc::Number(result.dayBest));
    }
    SetShown(newBestTag, result.newBestEver);
    if (result.newBestEver) burst.Confetti(120);
    SetShown(dailyBox, true);
    if (bestEverLabel != nullptr) bestEverLabel->text = Loc::Format("daily_best_ever_n", Loc::Number(result.bestEver));
    dailyDay_ = result.day;
    countdownShown_.reset();
    ShowCountdown();
    ShowRank();
    // ShowRank places the rows only when its own row comes or goes, so they are placed here in any
    // case.
    PlaceDailyRows();
    ShowCoins();
    if (mainLabel != nullptr) mainLabel->text = Loc::Get("play_again");
    shareCode_ = result.code;
    if (shareButton != nullptr) SetShown(shareButton->GetNode(), !shareCode_.empty());
    FitPanel(true);
    if (boardButton != nullptr) SetShown(boardButton->GetNode(), nav != nullptr && static_cast<bool>(nav->openBoard));
}

void ResultPopup::ShowCountdown() {
    if (nextLabel == nullptr) return;
    // The remainder is the time to the next whole second: with 10.25 s left a frame is asked for
    // in 0.251 s, the extra millisecond landing past the change.
    const int64_t left = GameClock::UntilTomorrow();
    // The next number shows when its second comes, even on a resting frame loop.
    FrameRequests::After(static_cast<double>(left % Ticks::PerSecond) / Ticks::PerSecond + 0.001);
    const int64_t seconds = ChallengeTexts::CountdownSeconds(left);
    // An empty countdownShown_ equals no number, so the text is written after a reset.
    if (seconds == countdownShown_) return;
    countdownShown_ = seconds;
    nextLabel->text = Loc::Format("daily_next_in", ChallengeTexts::Countdown(left));
}

void ResultPopup::ShowRank() {
    // The text stays empty when the player isn't sharing, or has no standing and none on its way,
    // and PlaceDailyRows then drops the row.
    rankStale_ = false;
    if (rankLabel == nullptr) return;
    std::string text;
    if (const BoardClient* board = BoardClient::Instance(); board != nullptr && board->Sharing()) {
        if (const std::optional<BoardAnswers::Submitted> standing = board->Standing(dailyDay_)) {
            text = Loc::Format("board_rank_n", Loc::Number(standing->rank), Loc::Number(standing->total));
        } else if (board->Waiting(dailyDay_)) {
            text = Loc::Get(board->Unreachable() ? "board_waiting" : "board_sending");
        }
    }
    if (text == rankLabel->text) return;
    // Rows move only when the line appears or vanishes, not when its words change.
    const bool rowChanged = text.empty() != rankLabel->text.empty();
    rankLabel->text = std::move(text);
    if (rowChanged) PlaceDailyRows();
}

void ResultPopup::PlaceDailyRows() {
    std::vector<Node*> rows;
    for (Label* label : {rankLabel, bestEverLabel, nextLabel}) {
        if (label == nullptr) continue;
        Node* row = label->GetNode()->Parent();
        const bool shown = label != rankLabel || !label->text.empty();
        row->SetActive(shown);
        if (shown) rows.push_back(row);
    }
    // A little in from the box's edges, so the first and last lines clear its rounded corners.
    constexpr float Inset = 0.06f;
    // Shown rows share the height equally: two get 0.44 each, from 0.94 to 0.50 and 0.50 to 0.06.
    // The floor of 1 avoids dividing by zero.
    const float step = (1.0f - 2.0f * Inset) / static_cast<float>(std::max<size_t>(rows.size(), 1));
    for (size_t i = 0; i < rows.size(); ++i) {
        const float top = 1.0f - Inset - step * static_cast<float>(i);
        rows[i]->SetAnchors({0, top - step}, {1, top});
    }
}

void ResultPopup::OnUpdate() {
    UIPopup::OnUpdate();
    if (kind != Kind::Daily || !IsOpen()) return;
    // Called on every update because it also asks for the frame that shows the next second.
    ShowCountdown();
    if (rankStale_) ShowRank();
}

void ResultPopup::Share() {
    if (shareCode_.empty()) return;
    const bool copied = Application::CopyText(shareCode_);
    if (!copied) AudioManager::Play(Sfx::Error);
    if (UIManager* ui = UIManager::Instance()) ui->ShowToast(Loc::Get(copied ? "code_copied" : "copy_failed"), 2.5f);
}

// Pays the reward into the open popup. Clearing gameCoins makes a second call do nothing, and the
// count runs from the total read before the payment to the one read after.
void ResultPopup::DoubleReward() {
    if (gameCoins <= 0) return;
    const int64_t before = PendingCoins();
    Wallet::SetPending(gameCoins, "double reward");
    gameCoins = 0;
    CountCoins(before, PendingCoins(), 0.0f);
    if (coinsLabel != nullptr) {
        Node* node = coinsLabel->GetNode();
        Tween::Kill(node);
        node->SetLocalScale(1.0f);
        TweenExt::Punch(node, 0.3f, 0.35f);
    }
    if (doubleButton != nullptr) SetShown(doubleButton->GetNode(), false);
    AudioManager::Play(Sfx::Reward);
}

void ResultPopup::WatchAdToDouble() {
    AdsManager* ads = AdsManager::Instance();
    if (ads == nullptr || gameCoins <= 0 || !IsOpen()) return;
    // Copied now, because another result may be shown while the ad plays.
    const int32_t asked = shown_;
    const int64_t coins = gameCoins;
    ads->ShowRewarded([this, asked, coins](bool earned) {
        if (!earned) return;
        if (asked == shown_ && IsOpen()) {
            DoubleReward();
            return;
        }
        // Closed while the ad played: the result's own coins were collected
        // already, so the bonus is paid on its own.
        if (asked == shown_) {
            if (gameCoins <= 0) return;
            gameCoins = 0;
        }
        // Reached when the result was closed or replaced. If the popup is closed, nothing else
        // here would claim the bonus, so it is collected at once; if a newer result is open, the
        // bonus waits for that one's closing.
        Wallet::SetPending(coins, "double reward");
        if (!IsOpen()) Collect();
    });
}

// Can run more than once for a result, from a button and again from OnClose; the sound plays only
// if a claim brings coins.
void ResultPopup::Collect() {
    if (Wallet::ClaimPending() > 0) AudioManager::Play(Sfx::Coins);
}

void ResultPopup::OnClose() { Collect(); }

// Back takes the same way out as the home button, coins included.
bool ResultPopup::OnBack() {
    OnHome();
    return true;
}

// Coins are claimed and the popup closed before the next place opens. A lost level restarts
// directly; Classic and daily results both use restartClassic.
void ResultPopup::OnMain() {
    Collect();
    Close();
    switch (kind) {
        case Kind::LevelLost:
            if (nav != nullptr && nav->playLevel) nav->playLevel(level);
            return;
        case Kind::Classic:
        case Kind::Daily:
            if (nav != nullptr && nav->restartClassic) nav->restartClassic();
            return;
        case Kind::LevelWon:
            // The last level has no next one: with 40 levels, winning 40 leads to the map, winning
            // 39 to level 40, through its start popup when there is one.
            if (level >= GameConfig::I().LevelCount()) {
                ShowLevelsOrHome();
            } else if (nav != nullptr && nav->openLevelStart) {
                nav->openLevelStart(level + 1);
            } else if (nav != nullptr && nav->playLevel) {
                nav->playLevel(level + 1);
            }
            return;
    }
}

void ResultPopup::OnHome() {
    Collect();
    Close();
    if (kind == Kind::Classic || kind == Kind::Daily) {
        if (UIManager* ui = UIManager::Instance()) ui->Show<HomeScreen>();
        return;
    }
    ShowLevelsOrHome();
}

void ResultPopup::ShowLevelsOrHome() {
    if (nav != nullptr && nav->showLevels) {
        nav->showLevels();
        return;
    }
    if (UIManager* ui = UIManager::Instance()) ui->Show<HomeScreen>();
}

}  // namespace Rimefold
