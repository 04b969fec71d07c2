// Advertising played through the real interface: the placeholder ads between
// games and behind every "watch an ad" button, with the player's taps.
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "ads/ads_manager.h"
#include "data/progress.h"
#include "data/wallet.h"
#include "engine/label.h"
#include "game_fixture.h"
#include "screens/booster_popup.h"
#include "screens/result_popup.h"
#include "screens/second_chance_popup.h"
#include "views/ad_placeholder_view.h"

namespace Rimefold {
namespace {

// A checkerboard: no two neighbouring cells are free, so no 2 x 2 piece fits.
const std::string Checkers = [] {
    std::string s;
    // Even rows fill the even columns and odd rows the odd ones, so the string holds 8 x 8 = 64
    // cells.
    for (int r = 0; r < 8; ++r) s += r % 2 == 0 ? "1.1.1.1." : ".1.1.1.1";
    return s;
}();

class AdsFlowTest : public GameSceneTest {
protected:
    AdsFlowTest() {
        Core::LevelDef anyMoveWins;
        anyMoveWins.layout = std::string(64, '.');
        // A target of one point lets the first placed piece win, which WinLevel relies on. The
        // constructor changes the config before a test calls Open.
        anyMoveWins.targetScore = 1;
        anyMoveWins.moves = 10;
        anyMoveWins.gems = {0, 0, 0};
        anyMoveWins.par = 20;
        // Two levels, because one test wins level 2 after it has played level 1.
        config_.levels.levels = {anyMoveWins, anyMoveWins};
        config_.turn.unlockLevel = 1;
        config_.boostersPerAd = 2;
    }

    AdPlaceholderView& Ad() { return *scene_.adPlaceholder; }
    ResultPopup* Result() { return scene_.ui->Get<ResultPopup>(); }
    SecondChancePopup* Chance() { return scene_.ui->Get<SecondChancePopup>(); }
    BoosterPopup* Boosters() { return scene_.ui->Get<BoosterPopup>(); }
    HomeScreen* Home() { return scene_.ui->Screen<HomeScreen>(); }

    // Waits out the placeholder's countdown and closes it with its button.
    void WatchToTheEnd() {
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after the call still run.
        ASSERT_TRUE(Ad().Showing());
        // Longer than an interstitial needs: the tests use this helper for rewarded ads.
        Run(3.2f);
        ASSERT_TRUE(TapButton(Ad().closeButton));
        Run(0.3f);
        ASSERT_FALSE(Ad().Showing());
    }

    // A Classic game that is over on arrival, lost by giving up its second chance.
    void LoseAClassicGame() {
        // The stock is emptied before the game resumes, so no booster is at hand when none of the
        // three cubes fits the checkerboard.
        Data().boosters = {0, 0, 0};
        ResumeClassic(SavedClassic(Checkers, {"cube-0", "cube-0", "cube-0"}, 2500));
        ASSERT_TRUE(Chance()->IsOpen());
        Run(0.6f);
        ASSERT_TRUE(TapButton(Chance()->giveUpButton));
        Run(0.5f);
    }

    // Level `number` won with its first move; its result popup is open.
    void WinLevel(int number) {
        game_->PlayLevel(number);
        Run(0.6f);
        // Looks through the board row by row for the first place that takes the piece in slot 0. A
        // cell gives row cell / 8 and column cell % 8, so cell 19 is row 2, column 3. The loop
        // stops after one drag because that move already decides the level.
        for (int cell = 0; cell < 64; ++cell) {
            if (Session().CanPlace(0, cell / 8, cell % 8)) {
                DragPiece(0, cell / 8, cell % 8);
                break;
            }
        }
        // The session is won as soon as the piece lands, but the popup is only expected after the
        // 2.2 s that follow.
        ASSERT_EQ(Session().Outcome(), Core::Outcome::Won);
        Run(2.2f);
        ASSERT_TRUE(Result()->IsOpen());
    }

    void OpenTurnBoosterPopup() {
        game_->PlayLevel(1);
        Run(0.6f);
        // The stock is emptied once the level is running. Notify then announces the direct write,
        // and the tap on the button opens the offer instead of arming the booster.
        Data().boosters = {0, 0, 0};
        Progress::Notify();
        ASSERT_TRUE(TapButton(game_->boosterButtons[static_cast<size_t>(Booster::Turn)]));
        Run(0.4f);
        ASSERT_TRUE(Boosters()->IsOpen());
    }
};

TEST_F(AdsFlowTest, TheThirdFinishedGameMeetsAnInterstitialBeforeItsResult) {
    Open();
    for (int game = 1; game <= 3; ++game) {
        SCOPED_TRACE(game);
        LoseAClassicGame();
        // Games 1 and 2 lead straight to their result and return home for the next round. Only
        // game 3 goes past this block to the checks on the ad.
        if (game < 3) {
            EXPECT_FALSE(Ad().Showing());
            EXPECT_TRUE(Result()->IsOpen()) << "no interstitial: the result comes at once";
            ASSERT_TRUE(TapButton(Result()->homeButton));
            Run(0.8f);
            scene_.ui->CloseAllPopups();  // whatever greets the player at home
            continue;
        }
        ASSERT_TRUE(Ad().Showing());
        EXPECT_FALSE(Ad().rewarded);
        EXPECT_FALSE(Result()->IsOpen()) << "the result waits behind the interstitial";
        EXPECT_EQ(Ad().title->text, Loc::Get("ad_placeholder_interstitial"));
        // The close button is still hidden after this second, and 0.6 s later it can be tapped.
        // Both halves matter: the first shows that there is a countdown, the second that it ends.
        Run(1.0f);
        EXPECT_FALSE(Ad().closeButton->GetNode()->ActiveInHierarchy());
        Run(0.6f);
        ASSERT_TRUE(TapButton(Ad().closeButton));
        Run(0.3f);
        EXPECT_TRUE(Result()->IsOpen());
    }
    EXPECT_EQ(Data().finishedGames, 3);
    // Showing the interstitial starts this count again, while finishedGames keeps growing.
    EXPECT_EQ(Data().gamesSinceInterstitial, 0);
    EXPECT_TRUE(Problems().empty()) << Problems().front();
}

TEST_F(AdsFlowTest, AWonLevelsCoinsDoubleThroughTheRewardedAd) {
    Open();
    // The balance is taken before the win, so both the reward and its bonus show up in the
    // difference at the end.
    const int64_t coins = Wallet::Coins();
    WinLevel(1);
    const int64_t reward = Result()->gameCoins;
    ASSERT_EQ(reward, GameConfig::I().LevelReward(3, true));
    ASSERT_TRUE(Result()->doubleButton->GetNode()->ActiveInHierarchy());
    ASSERT_TRUE(TapButton(Result()->doubleButton));
    Run(0.2f);
    EXPECT_TRUE(Ad().rewarded);
    EXPECT_EQ(Ad().title->text, Loc::Get("ad_placeholder_rewarded"));
    WatchToTheEnd();
    // The doubled sum waits in pendingCoins until the player leaves the result. A reward of 30,
    // for example, would stand here as 60, and the wallet would receive those 60 after the tap on
    // the home button.
    EXPECT_EQ(Data().pendingCoins, 2 * reward);
    EXPECT_FALSE(Result()->doubleButton->GetNode()->ActiveInHierarchy()) << "doubled once at most";
    Run(1.0f);
    ASSERT_TRUE(TapButton(Result()->homeButton));
    Run(0.6f);
    EXPECT_EQ(Wallet::Coins(), coins + 2 * reward);
    EXPECT_EQ(Data().pendingCoins, 0);
}

TEST_F(AdsFlowTest, ALostGameContinuesAfterTheRewardedAd) {
    Open();
    Data().boosters = {0, 0, 0};
    const int64_t coins = Wallet::Coins();
    ResumeClassic(SavedClassic(Checkers, {"cube-0", "cube-0", "cube-0"}, 2500));
    ASSERT_TRUE(Chance()->IsOpen());
    Run(0.6f);
    ASSERT_TRUE(TapButton(Chance()->adButton));
    Run(1.0f);
    // The revive hangs on the ad's answer, so the popup must stay open until the ad has been
    // closed.
    EXPECT_TRUE(Chance()->IsOpen()) << "the offer waits while the ad plays";
    WatchToTheEnd();
    Run(0.5f);
    EXPECT_FALSE(Chance()->IsOpen());
    EXPECT_EQ(Session().Revives(), 1);
    EXPECT_EQ(Session().Outcome(), Core::Outcome::Playing);
    EXPECT_FALSE(game_->Finished());
    EXPECT_EQ(Wallet::Coins(), coins) << "the ad paid for it, not the coins";
}

TEST_F(AdsFlowTest, ABoosterPackComesWithTheRewardedAd) {
    Open();
    const int64_t coins = Wallet::Coins();
    OpenTurnBoosterPopup();
    ASSERT_TRUE(TapButton(Boosters()->adButton));
    WatchToTheEnd();
    Run(0.5f);
    EXPECT_FALSE(Boosters()->IsOpen());
    // The stock goes from 0 to the 2 of boostersPerAd. Turn is armed as well, yet both are still
    // there, because arming takes nothing from the stock.
    EXPECT_EQ(Progress::Count(Booster::Turn), 2);
    EXPECT_EQ(game_->Armed(), Booster::Turn) << "the tap that opened the popup goes on";
    EXPECT_EQ(Wallet::Coins(), coins);
}

// Three scenes run one after another in the same program and share its wallet, stock and save. In
// each one the screen that asked for the ad is left before the ad has answered, so the reward has
// to reach the player's data without that screen.
TEST_F(AdsFlowTest, LeavingWhileARewardedAdPlaysPaysItsRewardOnceAndNothingIsLost) {
    Open();
    // Boosters: the game is left while the ad for a pack plays.
    OpenTurnBoosterPopup();
    ASSERT_TRUE(TapButton(Boosters()->adButton));
    Run(1.0f);
    // The ad does not close with the game screen: WatchToTheEnd still expects to find it showing
    // after the quit.
    game_->Quit();
    Run(0.8f);
    WatchToTheEnd();
    Run(0.5f);
    EXPECT_EQ(Progress::Count(Booster::Turn), 2) << "paid once, kept in stock";
    EXPECT_FALSE(game_->Armed().has_value()) << "the game that asked is gone";

    // Doubled coins: the result is left (its coins collected) while the ad plays.
    const int64_t coins = Wallet::Coins();
    WinLevel(2);
    const int64_t reward = Result()->gameCoins;
    ASSERT_GT(reward, 0);
    ASSERT_TRUE(TapButton(Result()->doubleButton));
    Run(1.0f);
    scene_.ui->Show<HomeScreen>();
    Run(0.8f);
    // The coins now arrive in two parts. Leaving pays the plain reward first, and the finished ad
    // adds the same amount again. With a reward of 30 the wallet would rise by 30 here and by 60
    // in total after the ad.
    EXPECT_EQ(Wallet::Coins(), coins + reward) << "leaving collected the result's own coins";
    WatchToTheEnd();
    EXPECT_EQ(Wallet::Coins(), coins + 2 * reward) << "the bonus follows, once";
    EXPECT_EQ(Data().pendingCoins, 0);
    // One more second would bring to light a bonus that is paid a second time.
    Run(1.0f);
    EXPECT_EQ(Wallet::Coins(), coins + 2 * reward);

    // Second chance: the Classic game is left while its ad plays; the game
    // waits, saved, and comes back with the chance taken.
    scene_.ui->CloseAllPopups();
    // Taken before the game resumes, to show later that leaving during the ad did not count it as
    // finished.
    const int32_t games = Data().classicGames;
    Data().boosters = {0, 0, 0};
    ResumeClassic(SavedClassic(Checkers, {"cube-0", "cube-0", "cube-0"}, 2500));
    ASSERT_TRUE(Chance()->IsOpen());
    Run(0.6f);
    ASSERT_TRUE(TapButton(Chance()->adButton));
    Run(1.0f);
    game_->Quit();
    Run(0.8f);
    EXPECT_FALSE(game_->Finished()) << "leaving did not give the game up";
    WatchToTheEnd();
    Run(1.0f);
    EXPECT_EQ(scene_.ui->Current(), Home());
    EXPECT_FALSE(scene_.ui->AnyPopupOpen()) << "nothing of the game shows up at home";
    EXPECT_EQ(Data().classicGames, games);
    ASSERT_TRUE(SessionStateFromJson(Data().savedClassic).has_value());
    // The revive is found in the saved game although the game screen is not the current one, so
    // the watched ad changed the save as well.
    EXPECT_EQ(SessionStateFromJson(Data().savedClassic)->revives, 1);
    // Classic picks up that saved game, so the session comes back in play with its one revive and
    // does not offer the chance again.
    ASSERT_TRUE(TapButton(Home()->classicButton));
    Run(1.2f);
    ASSERT_EQ(scene_.ui->Current(), game_);
    EXPECT_EQ(Session().Revives(), 1);
    EXPECT_EQ(Session().Outcome(), Core::Outcome::Playing);
    EXPECT_FALSE(Chance()->IsOpen());
    EXPECT_TRUE(Problems().empty()) << Problems().front();
}

TEST_F(AdsFlowTest, ASecondChanceAdSkippedAfterTheGameWasLeftGivesTheGameUp) {
    Open();
    Data().boosters = {0, 0, 0};
    const int32_t games = Data().classicGames;
    ResumeClassic(SavedClassic(Checkers, {"cube-0", "cube-0", "cube-0"}, 2500));
    ASSERT_TRUE(Chance()->IsOpen());
    Run(0.6f);
    ASSERT_TRUE(TapButton(Chance()->adButton));
    Run(1.0f);
    game_->Quit();
    Run(0.8f);
    EXPECT_FALSE(game_->Finished());
    // Another card replacing this one answers it as not watched.
    Ad().ShowFullscreen(false, [](bool) {});
    // Two seconds are enough for the replacing card's close button to appear. The game's own
    // request has been answered by then, and closing this card only calls the empty callback.
    Run(2.0f);
    ASSERT_TRUE(TapButton(Ad().closeButton));
    Run(0.5f);
    // Without a watched ad the waiting game ends as a normal loss: it counts as finished and its
    // save is cleared. Until that answer came, leaving alone had kept it open.
    EXPECT_TRUE(game_->Finished());
    EXPECT_EQ(Data().classicGames, games + 1);
    EXPECT_TRUE(Data().savedClassic.empty());
}

TEST_F(AdsFlowTest, WithNoAdsTheGamesGoStraightToTheirResultsYetRewardedAdsStay) {
    Open();
    // Set after Open, on the data of the running program. The loop then plays the same three games
    // that would otherwise meet an interstitial at the third.
    Data().noAds = true;
    for (int game = 1; game <= 3; ++game) {
        SCOPED_TRACE(game);
        LoseAClassicGame();
        EXPECT_FALSE(Ad().Showing());
        EXPECT_TRUE(Result()->IsOpen());
        ASSERT_TRUE(TapButton(Result()->homeButton));
        Run(0.8f);
        scene_.ui->CloseAllPopups();  // whatever greets the player at home
    }
    EXPECT_EQ(scene_.ads->BannerHeight(), 0.0f);
    WinLevel(1);
    // The purchase removes interstitials and the banner, but the offer to double the coins for an
    // ad is still made.
    EXPECT_TRUE(Result()->doubleButton->GetNode()->ActiveInHierarchy());
}

}  // namespace
}  // namespace Rimefold
