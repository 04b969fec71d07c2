/*
 * Checks what the result popup shows after a classic game or a level, where its buttons lead, and
 * when waiting coins reach the wallet. The fixture starts the game and replaces the navigator's
 * callbacks with ones that append to a text log, so a test can read a route as text. Most tests
 * put coins into the pending amount first, show a result, let time pass with Run, and then compare
 * labels, sounds and the wallet. The popup object is reused within a test, so anything a former
 * result left behind would show up in the next one.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/wallet.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "loc/loc.h"
#include "screens/home_screen.h"
#include "screens/navigator.h"
#include "screens/result_popup.h"
#include "interface_test_scene.h"

namespace Rimefold {
namespace {

class ResultPopupTest : public InterfaceTest {
protected:
    // The popup and the navigator are reached only after Start. A test that needs a missing route
    // empties the callback afterwards.
    void SetUp() override {
        InterfaceTest::SetUp();
        Start();
        popup_ = Popup<ResultPopup>();
        // Where the popup leads, recorded instead of starting games.
        scene_.nav->playLevel = [this](int32_t level) { log_ += "play " + std::to_string(level) + ";"; };
        // Each entry ends with a semicolon, so comparing the whole log also counts calls: a route
        // taken twice reads "restart;restart;" and fails.
        scene_.nav->restartClassic = [this] { log_ += "restart;"; };
        scene_.nav->openLevelStart = [this](int32_t level) { log_ += "start " + std::to_string(level) + ";"; };
        scene_.nav->showLevels = [this] { log_ += "levels;"; };
    }

    // The expected coin text, built with the number formatter the score checks use too, so the
    // expectations hold no fixed grouping of digits.
    static std::string Plus(int64_t coins) { return std::string("+").append(Loc::Number(coins)); }

    ResultPopup* popup_ = nullptr;
    std::string log_;
};

// All five ways run on one popup and one wallet, so the balance and the sound count are read anew
// at the start of each pass.
TEST_F(ResultPopupTest, LeavingInAnyWayClaimsThePendingCoinsExactlyOnce) {
    const std::vector<std::string> ways = {"main", "home", "back", "main twice", "close all"};
    for (const std::string& way : ways) {
        SCOPED_TRACE(way);
        const int64_t before = Wallet::Coins();
        const int coinSounds = Plays(Sfx::Coins);
        Wallet::SetPending(75, "test");
        popup_->ShowClassic(640, 900, false);
        // One second lets the count-up end. Read earlier, the label could still show a number
        // below 75.
        Run(1.0f);
        ASSERT_TRUE(popup_->IsOpen());
        EXPECT_EQ(popup_->coinsLabel->text, Plus(75));

        if (way == "main") Tap(popup_->mainButton->GetNode());
        if (way == "home") Tap(popup_->homeButton->GetNode());
        if (way == "back") Back();
        // The second tap comes without a Run between, while the first may still be closing the
        // popup. A second claim would leave the wallet at before + 150 or play the coin sound
        // twice.
        if (way == "main twice") {
            Tap(popup_->mainButton->GetNode());
            Tap(popup_->mainButton->GetNode());
        }
        if (way == "close all") ui_->CloseAllPopups();
        Run(0.4f);

        EXPECT_FALSE(popup_->IsOpen());
        EXPECT_EQ(Wallet::Coins(), before + 75);
        EXPECT_EQ(Data().pendingCoins, 0);
        EXPECT_EQ(Plays(Sfx::Coins), coinSounds + 1);
    }
}

TEST_F(ResultPopupTest, ClassicShowsScoreAndBestOrSaysANewBestOnceInItsTitle) {
    Wallet::SetPending(30, "test");
    popup_->ShowClassic(12345, 20000, false);
    EXPECT_EQ(popup_->titleLabel->text, Loc::Get("game_over"));
    EXPECT_EQ(popup_->ribbon->sprite, popup_->loseRibbon);
    EXPECT_TRUE(Shown(popup_->scoreBox));
    EXPECT_EQ(popup_->scoreLabel->text, Loc::Number(12345));
    EXPECT_EQ(popup_->bestLabel->text, Loc::Format("best_n", Loc::Number(20000)));
    EXPECT_FALSE(Shown(popup_->newBestTag));
    EXPECT_FALSE(Shown(popup_->starsRow));
    EXPECT_FALSE(Shown(popup_->doubleButton->GetNode()));
    EXPECT_EQ(popup_->mainLabel->text, Loc::Get("play_again"));
    EXPECT_EQ(popup_->gameCoins, 0) << "Classic coins are never doubled";

    // Shown over the result that is still open, so every part must be set again and not just added
    // to.
    popup_->ShowClassic(25000, 25000, true);
    EXPECT_EQ(popup_->titleLabel->text, Loc::Get("new_best"));
    EXPECT_EQ(popup_->ribbon->sprite, popup_->winRibbon);
    EXPECT_FALSE(Shown(popup_->newBestTag)) << "the title says it already";
    EXPECT_FALSE(Shown(popup_->bestLabel->GetNode())) << "the score is the best";
    // Measured while the best score's row is hidden. The later classic result shows that row and
    // must still have this height.
    const float shorter = popup_->panel->Size().y;

    // A won level in between lays the panel out differently, and the classic result after it has
    // to undo that.
    popup_->ShowLevelWon(3, 2, true);
    popup_->ShowClassic(100, 25000, false);
    EXPECT_TRUE(Shown(popup_->bestLabel->GetNode())) << "back for a game under the best";
    EXPECT_FLOAT_EQ(popup_->panel->Size().y, shorter) << "no empty row where a level's double button goes";

    Tap(popup_->mainButton->GetNode());
    EXPECT_EQ(log_, "restart;");
}

TEST_F(ResultPopupTest, WonLevelFillsEarnedStarsOneByOneWithRisingPitch) {
    popup_->ShowLevelWon(3, 2, true);
    ASSERT_TRUE(Shown(popup_->starsRow));
    const auto full = [this](size_t i) { return popup_->stars[i]->sprite == popup_->starFull; };

    // The first star fills between 0.3 and 0.4 s and the second by 0.7 s. At 1.7 s the third is
    // still empty, because two were earned.
    Run(0.3f);
    EXPECT_FALSE(full(0));
    Run(0.1f);  // 0.4 s
    EXPECT_TRUE(full(0));
    EXPECT_FALSE(full(1));
    Run(0.3f);  // 0.7 s
    EXPECT_TRUE(full(1));
    Run(1.0f);
    EXPECT_FALSE(full(2));
    EXPECT_EQ(popup_->stars[2]->sprite, popup_->starEmpty);
    const std::vector<float> pitches = PitchesOf(Sfx::Star);
    ASSERT_EQ(pitches.size(), 2u);
    EXPECT_FLOAT_EQ(pitches[0], 1.0f);
    EXPECT_FLOAT_EQ(pitches[1], 1.12f);
    EXPECT_FLOAT_EQ(popup_->stars[0]->GetNode()->LocalScale().x, 1.0f) << "each star settles after its pop";
}

TEST_F(ResultPopupTest, ShowingAgainCancelsTheStarsOfTheLastResult) {
    popup_->ShowLevelWon(3, 3, true);
    // At 0.1 s no star is filled yet, so the fills are still waiting when the lost level replaces
    // the won one. The 1.5 s that follow would be long enough for the first two to fire.
    Run(0.1f);
    popup_->ShowLevelLost(3, false);
    Run(1.5f);
    for (const Image* star : popup_->stars) EXPECT_EQ(star->sprite, popup_->starEmpty);
    EXPECT_EQ(Plays(Sfx::Star), 0);
}

TEST_F(ResultPopupTest, MainButtonLeadsOnFromAWonLevel) {
    // Levels count from 1, so the level count is also the number of the last level, which has no
    // next one.
    const int last = GameConfig::I().LevelCount();
    popup_->ShowLevelWon(2, 3, true);
    EXPECT_EQ(popup_->titleLabel->text, Loc::Get("level_complete"));
    EXPECT_EQ(popup_->mainLabel->text, Loc::Get("next"));
    Tap(popup_->mainButton->GetNode());
    EXPECT_EQ(log_, "start 3;");

    // The log is emptied and the first closing gets time to end, so the second result's route
    // stands alone.
    log_.clear();
    Run(0.5f);
    popup_->ShowLevelWon(last, 1, false);
    EXPECT_EQ(popup_->mainLabel->text, Loc::Get("done"));
    Tap(popup_->mainButton->GetNode());
    EXPECT_EQ(log_, "levels;");
}

TEST_F(ResultPopupTest, WithoutLevelsMapOrStartPopupTheFlowFallsBack) {
    // An empty callback means the route does not exist. playLevel stays set, so winning level 4
    // goes straight to level 5.
    scene_.nav->showLevels = {};
    scene_.nav->openLevelStart = {};
    popup_->ShowLevelWon(4, 2, false);
    Tap(popup_->mainButton->GetNode());
    EXPECT_EQ(log_, "play 5;") << "the next level starts at once";

    Run(0.5f);
    popup_->ShowLevelWon(GameConfig::I().LevelCount(), 3, false);
    EXPECT_EQ(popup_->homeButton->GetNode()->GetComponentInChildren<Label>()->text, Loc::Get("home"));
    Tap(popup_->homeButton->GetNode());
    Run(0.5f);
    EXPECT_EQ(ui_->Current(), Home()) << "home stands in for the levels map";
}

TEST_F(ResultPopupTest, LostLevelExplainsWhyAndRetriesTheSameLevel) {
    struct Case {
        bool outOfMoves;
        const char* key;
    };
    // The flag chooses the message and nothing else: title, ribbon, hidden rows and the retry of
    // level 9 are the same for both reasons.
    for (const Case c : {Case{true, "lost_moves"}, Case{false, "lost_room"}}) {
        SCOPED_TRACE(c.key);
        log_.clear();
        popup_->ShowLevelLost(9, c.outOfMoves);
        EXPECT_EQ(popup_->titleLabel->text, Loc::Get("level_failed"));
        EXPECT_EQ(popup_->ribbon->sprite, popup_->loseRibbon);
        EXPECT_TRUE(Shown(popup_->messageBox));
        EXPECT_EQ(popup_->messageLabel->text, Loc::Get(c.key));
        EXPECT_FALSE(Shown(popup_->coinsRow));
        EXPECT_FALSE(Shown(popup_->doubleButton->GetNode()));
        EXPECT_EQ(popup_->mainLabel->text, Loc::Get("retry"));
        Tap(popup_->mainButton->GetNode());
        EXPECT_EQ(log_, "play 9;");
        Run(0.5f);
    }
}

TEST_F(ResultPopupTest, HomeAndBackLeadToHomeAfterClassicAndToTheMapAfterALevel) {
    const auto caption = [this] { return popup_->homeButton->GetNode()->GetComponentInChildren<Label>()->text; };
    popup_->ShowLevelLost(2, true);
    EXPECT_EQ(caption(), Loc::Get("levels")) << "the button names the map it leads to";
    Back();
    EXPECT_EQ(log_, "levels;");
    Run(0.5f);

    log_.clear();
    popup_->ShowClassic(10, 10, false);
    EXPECT_EQ(caption(), Loc::Get("home"));
    Tap(popup_->homeButton->GetNode());
    Run(0.5f);
    // Going home after a classic game uses none of the recorded callbacks, so the log stays empty
    // and the current screen is checked instead.
    EXPECT_EQ(log_, "");
    EXPECT_EQ(ui_->Current(), Home());
}

TEST_F(ResultPopupTest, DoublingAddsTheWinOnceAndShowsTheWholePendingTotal) {
    Wallet::SetPending(40, "earlier");
    const int64_t reward = GameConfig::I().LevelReward(3, true);
    // With a reward of zero the doubled and the plain total would be equal, and the checks below
    // would prove nothing.
    ASSERT_GT(reward, 0);
    // SetPending adds to what already waits. With a reward of 50 the total would be 90, and 140
    // once doubled, since the earlier 40 are not doubled.
    Wallet::SetPending(reward, "level");
    popup_->ShowLevelWon(1, 3, true);
    EXPECT_EQ(popup_->gameCoins, reward);
    EXPECT_TRUE(Shown(popup_->doubleButton->GetNode())) << "placeholder ads are always ready";
    Run(1.0f);
    EXPECT_EQ(popup_->coinsLabel->text, Plus(40 + reward));

    // Called directly, so the doubling is tested without going through the button.
    popup_->DoubleReward();
    EXPECT_EQ(Data().pendingCoins, 40 + 2 * reward);
    Run(ResultPopup::CountSeconds + 0.1f);
    EXPECT_EQ(popup_->coinsLabel->text, Plus(40 + 2 * reward));
    EXPECT_EQ(popup_->gameCoins, 0);
    EXPECT_EQ(Plays(Sfx::Reward), 1);
    // gameCoins is 0 by now, so the second call has nothing left to add.
    popup_->DoubleReward();
    EXPECT_EQ(Data().pendingCoins, 40 + 2 * reward) << "one result doubles once";

    const int64_t before = Wallet::Coins();
    Back();
    EXPECT_EQ(Wallet::Coins(), before + 40 + 2 * reward);
}

TEST_F(ResultPopupTest, CoinsCountUpFromNothingToThePendingTotal) {
    Wallet::SetPending(900, "test");
    popup_->ShowClassic(10, 10, false);
    EXPECT_TRUE(Shown(popup_->coinsRow));
    EXPECT_EQ(popup_->coinsLabel->text, Plus(0));
    // Halfway through the count the label must have left zero without having reached 900. The next
    // Run goes half a count beyond the end.
    Run(ResultPopup::CountDelay + ResultPopup::CountSeconds / 2);
    EXPECT_NE(popup_->coinsLabel->text, Plus(0));
    EXPECT_NE(popup_->coinsLabel->text, Plus(900));
    Run(ResultPopup::CountSeconds);
    EXPECT_EQ(popup_->coinsLabel->text, Plus(900));

    // Going home claims the 900, so the next result has just its own 20 pending.
    Tap(popup_->homeButton->GetNode());
    Run(0.5f);
    Wallet::SetPending(20, "next game");
    popup_->ShowClassic(10, 10, false);
    Run(ResultPopup::CountDelay + ResultPopup::CountSeconds + 0.1f);
    EXPECT_EQ(popup_->coinsLabel->text, Plus(20)) << "a new result counts afresh";
}

TEST_F(ResultPopupTest, NoCoinsRowWhenNothingIsPending) {
    popup_->ShowClassic(0, 50, false);
    EXPECT_FALSE(Shown(popup_->coinsRow));
    const int coinSounds = Plays(Sfx::Coins);
    Tap(popup_->homeButton->GetNode());
    EXPECT_EQ(Plays(Sfx::Coins), coinSounds) << "no coin sound for nothing";
}

}  // namespace
}  // namespace Rimefold
