/*
 * Checks what follows when no piece in the tray fits: a second chance for coins, a rescue by a
 * booster, or the result with its coins. The tests resume saved games on fixed boards that are
 * stuck already or one move away from it, then tap through the popups. The session turns stuck at
 * once while the popups follow after a delay, so the order of taps and Run calls matters. Where a
 * test sets the booster stock, it does so before resuming, because the offer depends on it.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/bits.h"
#include "data/wallet.h"
#include "engine/label.h"
#include "game_fixture.h"
#include "screens/result_popup.h"
#include "screens/second_chance_popup.h"

namespace Rimefold {
namespace {

// A checkerboard: no two neighbouring cells are free, so no 2 x 2 piece fits.
const std::string Checkers = [] {
    // The two row patterns alternate, so 4 cells in each of the 8 rows are filled, 32 in all.
    // Every 2 x 2 area holds two filled cells, on a diagonal.
    std::string s;
    for (int r = 0; r < 8; ++r) s += r % 2 == 0 ? "1.1.1.1." : ".1.1.1.1";
    return s;
}();

std::string StuckGame(int32_t score, int32_t revives = 0) {
    // Goes from JSON to the state and back because revives is set on the state. With one revive
    // used, the second chance for coins is gone, which the tests passing 1 rely on. Three equal
    // cubes make sure that no slot holds a piece that fits.
    Core::SessionState state = *SessionStateFromJson(SavedClassic(Checkers, {"cube-0", "cube-0", "cube-0"}, score));
    state.revives = revives;
    return SessionStateToJson(state);
}

class OutcomeTest : public GameSceneTest {
protected:
    SecondChancePopup* Chance() { return scene_.ui->Get<SecondChancePopup>(); }
    ResultPopup* Result() { return scene_.ui->Get<ResultPopup>(); }
};

TEST_F(OutcomeTest, StuckGameTakesTheSecondChanceWithCoinsAndThaws) {
    Open();
    // Tops up the wallet for the price of the second chance. The balance is read afterwards, so
    // that price is the one difference expected later.
    Wallet::Add(100, "test");
    const int64_t coins = Wallet::Coins();
    ResumeClassic(StuckGame(500));  // a resumed game that is over reaches its outcome after 0.5 s
    ASSERT_TRUE(Chance()->IsOpen());
    ASSERT_TRUE(Played(Sfx::Lose));
    EXPECT_FLOAT_EQ(FindSound(Sfx::Lose)->volume, 0.6f);
    EXPECT_EQ(Chance()->titleLabel->text, Loc::Get("no_room"));
    // Booster taps wait while the game is not playing.
    game_->OnBooster(Booster::Refresh);
    // The handler was called directly while the popup is open; a tray still holding cube-0 is the
    // sign that it was not refreshed.
    EXPECT_EQ(Session().Tray()[0]->Shape->Id, "cube-0");

    Run(0.6f);
    ASSERT_TRUE(TapButton(Chance()->coinsButton));
    Run(0.5f);
    EXPECT_FALSE(Chance()->IsOpen());
    EXPECT_EQ(Wallet::Coins(), coins - GameConfig::I().secondChancePrice);
    EXPECT_EQ(Session().Outcome(), Core::Outcome::Playing);
    EXPECT_EQ(Session().Revives(), 1);
    // The checkerboard starts with 32 filled cells, so fewer means that the thaw removed some.
    EXPECT_LT(Core::Bits::Count(Session().Board().Filled), 32);
    EXPECT_TRUE(Played(Sfx::Refresh));
    EXPECT_FALSE(game_->Finished());
    // The thawed game is the one stored.
    EXPECT_EQ(SessionStateFromJson(Data().savedClassic)->revives, 1);
    // One more second gives a late result time to appear; none may, since the game goes on.
    Run(1.0f);
    EXPECT_FALSE(Result()->IsOpen());
}

TEST_F(OutcomeTest, LossWithNoChanceLeftGoesStraightToTheResult) {
    Open();
    Data().boosters = {0, 0, 0};  // and no booster to try
    // One revive used and no stock leave nothing to offer, so the second chance stays shut and the
    // result follows.
    ResumeClassic(StuckGame(500, 1));
    EXPECT_FALSE(Chance()->IsOpen());
    Run(0.5f);
    ASSERT_TRUE(Result()->IsOpen());
    EXPECT_EQ(Result()->kind, ResultPopup::Kind::Classic);
}

TEST_F(OutcomeTest, DeclinedChanceRecordsTheGameAndTheResultPaysItsCoinsOnce) {
    Open();
    // Below the 14999 this game ends with, so that score must be stored as the new best.
    Data().bestScore = 9000;
    const int64_t coins = Wallet::Coins();
    const int32_t games = Data().classicGames;
    ResumeClassic(StuckGame(14999));
    ASSERT_TRUE(Chance()->IsOpen());
    Run(0.6f);
    ASSERT_TRUE(TapButton(Chance()->giveUpButton));

    // No Run stands between the tap and these checks: the game is recorded, its save emptied and
    // its coins set aside at the moment of giving up, before the result appears.
    EXPECT_TRUE(game_->Finished());
    EXPECT_EQ(Data().classicGames, games + 1);
    EXPECT_EQ(Data().bestScore, 14999);
    EXPECT_TRUE(Data().savedClassic.empty());
    // 14999 / 100 rounded down, one short of the 150 that is the most a Classic game pays.
    EXPECT_EQ(Data().pendingCoins, 149);
    EXPECT_FALSE(Result()->IsOpen());
    Run(0.5f);
    ASSERT_TRUE(Result()->IsOpen());
    EXPECT_EQ(Result()->kind, ResultPopup::Kind::Classic);
    EXPECT_EQ(Result()->scoreLabel->text, Loc::Number(14999));
    EXPECT_EQ(Result()->titleLabel->text, Loc::Get("new_best"));
    EXPECT_EQ(Wallet::Coins(), coins);  // shown, not yet collected

    Run(1.0f);
    ASSERT_TRUE(TapButton(Result()->mainButton));
    Run(0.6f);
    EXPECT_EQ(Wallet::Coins(), coins + 149);
    EXPECT_EQ(Data().pendingCoins, 0);
    // Play again: a new game, stored at once.
    EXPECT_EQ(scene_.ui->Current(), game_);
    EXPECT_EQ(Session().Moves(), 0);
    EXPECT_EQ(Session().Score(), 0);
    EXPECT_FALSE(Data().savedClassic.empty());
    // A further back key after collecting must not pay the same coins again.
    app_->Back();
    Run(0.5f);
    EXPECT_EQ(Wallet::Coins(), coins + 149);
}

TEST_F(OutcomeTest, ResultBackKeyCollectsTooAndAReplayedResultPaysNothingMore) {
    Open();
    const int64_t coins = Wallet::Coins();
    Data().boosters = {0, 0, 0};
    // At one coin for 100 points this score would give 200, so the limit of 150 comes into play.
    ResumeClassic(StuckGame(20000, 1));
    Run(0.5f);
    ASSERT_TRUE(Result()->IsOpen());
    EXPECT_EQ(Data().pendingCoins, 150);  // the most a Classic game pays
    Run(1.0f);
    app_->Back();
    Run(0.6f);
    EXPECT_FALSE(Result()->IsOpen());
    EXPECT_EQ(Wallet::Coins(), coins + 150);
    EXPECT_EQ(Data().pendingCoins, 0);
    // The earlier collection left pendingCoins at 0, so this direct call must add nothing.
    ResultPopup::Collect();
    EXPECT_EQ(Wallet::Coins(), coins + 150);
}

// Every row and column has a gap; a bar of four fits only upright, in column 7.
const std::string UprightOnly = "1111111.1111111.1111111.1111111..11111111.1.1.11111111.111.1.111";

struct RescueCase {
    const char* name;
    std::string layout;
    std::vector<std::string> tray;
    std::array<int32_t, 3> stock;  // Turn, Pick, Refresh
    bool offered;                  // a booster in stock could make room
};

class RescueOfferTest : public OutcomeTest, public ::testing::WithParamInterface<RescueCase> {};

TEST_P(RescueOfferTest, StuckBoardOffersABoosterOnlyWhenOneCouldMakeRoom) {
    const RescueCase& c = GetParam();
    Open();
    // The stock has to be in place before the resume, which is what brings the popup up.
    Data().boosters = c.stock;
    ResumeClassic(SavedClassic(c.layout, c.tray));
    ASSERT_TRUE(Chance()->IsOpen());
    EXPECT_EQ(Chance()->boosterButton->GetNode()->ActiveSelf(), c.offered);
    // No revive has been used in these games, so the coin offer stands in each case, whatever the
    // stock.
    EXPECT_TRUE(Chance()->coinsButton->GetNode()->ActiveSelf());
}

// On the checkerboard a 2 x 2 area has two filled cells, so breaking one block still leaves the
// other and no cube fits; three picks in stock change nothing, as the offer weighs a single use. A
// flat pair needs one block broken. Turning a cube gives the same cube, while the flat bar of
// four, turned upright, fits rows 0 to 3 of column 7.
INSTANTIATE_TEST_SUITE_P(
    Boosters, RescueOfferTest,
    ::testing::Values(RescueCase{"RefreshAlwaysDealsAFit", Checkers, {"cube-0", "cube-0", "cube-0"}, {0, 0, 1}, true},
                      RescueCase{"NoStock", Checkers, {"cube-0", "cube-0", "cube-0"}, {0, 0, 0}, false},
                      RescueCase{"PickCannotFreeACube", Checkers, {"cube-0", "cube-0", "cube-0"}, {0, 3, 0}, false},
                      RescueCase{"PickFreesAPair", Checkers, {"duo-0", "", ""}, {0, 3, 0}, true},
                      RescueCase{"CubeCannotTurn", Checkers, {"cube-0", "cube-0", "cube-0"}, {3, 0, 0}, false},
                      RescueCase{"BarFitsUpright", UprightOnly, {"quad-0", "", ""}, {3, 0, 0}, true}),
    [](const ::testing::TestParamInfo<RescueCase>& info) { return std::string(info.param.name); });

TEST_F(OutcomeTest, BoosterChosenOnAStuckBoardSavesTheGameWithoutARevive) {
    Open();
    Data().boosters = {0, 0, 2};
    ResumeClassic(StuckGame(500));
    ASSERT_TRUE(Chance()->IsOpen());
    Run(0.6f);
    // This button starts the rescue but spends nothing: it is tapped twice in this test, and the
    // stock still goes from 2 to 1 with the Refresh tap alone.
    ASSERT_TRUE(TapButton(Chance()->boosterButton));
    Run(0.5f);
    EXPECT_FALSE(Chance()->IsOpen());
    EXPECT_FALSE(game_->Finished());
    EXPECT_TRUE(game_->Rescuing());
    EXPECT_EQ(game_->hintLabel->text, Loc::Get("hint_rescue"));
    EXPECT_TRUE(game_->hintLabel->GetNode()->ActiveInHierarchy());

    // Back while trying: the offer comes again; choosing the booster once more goes on.
    app_->Back();
    Run(0.1f);
    ASSERT_TRUE(Chance()->IsOpen());
    Run(0.6f);
    ASSERT_TRUE(TapButton(Chance()->boosterButton));
    Run(0.5f);

    // Refresh acts on this tap itself, whereas Turn and Pick are armed first and then need a piece
    // or cell to be tapped.
    ASSERT_TRUE(TapButton(game_->boosterButtons[static_cast<size_t>(Booster::Refresh)]));
    EXPECT_EQ(Data().boosters[2], 1);
    EXPECT_EQ(Session().Outcome(), Core::Outcome::Playing);
    EXPECT_EQ(Session().Revives(), 0);
    EXPECT_FALSE(game_->Rescuing());
    EXPECT_FALSE(game_->hintLabel->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(SessionStateFromJson(Data().savedClassic)->revives, 0);
    Run(1.0f);
    EXPECT_FALSE(Chance()->IsOpen());
    EXPECT_FALSE(Result()->IsOpen());
    // The rescued game goes on, so it must not have been counted as a finished one.
    EXPECT_EQ(Data().classicGames, 0);
}

TEST_F(OutcomeTest, TurnChosenOnAStuckBoardTurnsTheTappedPieceAndPlayGoesOn) {
    Open();
    Data().boosters = {1, 0, 0};
    // The bar lies flat, and no row has four free cells side by side. Column 7 is free in rows 0
    // to 3, so one turn makes room.
    ResumeClassic(SavedClassic(UprightOnly, {"quad-0", "", ""}));
    ASSERT_TRUE(Chance()->IsOpen());
    Run(0.6f);
    ASSERT_TRUE(TapButton(Chance()->boosterButton));
    Run(0.5f);
    ASSERT_TRUE(TapButton(game_->boosterButtons[static_cast<size_t>(Booster::Turn)]));
    // The first tap arms Turn; the tap on slot 0 then uses it, which makes quad-0 into quad-1 and
    // takes the last one from the stock.
    ASSERT_EQ(game_->Armed(), Booster::Turn);
    TapAt(HeadlessApp::CenterOf(*game_->tray->Slot(0)));
    EXPECT_EQ(Session().Tray()[0]->Shape->Id, "quad-1");
    EXPECT_EQ(Data().boosters[0], 0);
    EXPECT_EQ(Session().Outcome(), Core::Outcome::Playing);
    EXPECT_EQ(Session().Revives(), 0);
    EXPECT_FALSE(game_->Rescuing());
    Run(1.0f);
    EXPECT_FALSE(Chance()->IsOpen());
}

TEST_F(OutcomeTest, PickThatLeavesTheBoardStuckOffersAgain) {
    Open();
    Data().boosters = {0, 2, 0};
    ResumeClassic(SavedClassic(Checkers, {"trio-0", "", ""}));
    ASSERT_TRUE(Chance()->IsOpen());
    Run(0.6f);
    ASSERT_TRUE(TapButton(Chance()->boosterButton));
    Run(0.5f);
    ASSERT_TRUE(TapButton(game_->boosterButtons[static_cast<size_t>(Booster::Pick)]));
    ASSERT_EQ(game_->Armed(), Booster::Pick);
    // Breaking the corner block frees two cells in a line, not the three a bar of three needs.
    TapCell(0);
    // The pick is spent although the board stays stuck: 2 becomes 1.
    EXPECT_EQ(Data().boosters[1], 1);
    EXPECT_EQ(Session().Outcome(), Core::Outcome::Stuck);
    Run(1.0f);
    ASSERT_TRUE(Chance()->IsOpen());
    EXPECT_TRUE(Chance()->boosterButton->GetNode()->ActiveSelf());  // one pick left, and it could help

    Run(0.6f);
    ASSERT_TRUE(TapButton(Chance()->boosterButton));
    Run(0.5f);
    ASSERT_TRUE(TapButton(game_->boosterButtons[static_cast<size_t>(Booster::Pick)]));
    TapCell(2);  // frees cells 1 to 3
    // Cell 0 was broken earlier and cells 1 and 3 were free from the start, so the top row is now
    // open from cell 0 to cell 3, enough for the bar of three.
    EXPECT_EQ(Session().Outcome(), Core::Outcome::Playing);
    EXPECT_EQ(Session().Revives(), 0);
}

TEST_F(OutcomeTest, WithNoChanceLeftAStuckBoardStillOffersItsBooster) {
    Open();
    Data().boosters = {0, 0, 1};
    ResumeClassic(StuckGame(500, 1));
    ASSERT_TRUE(Chance()->IsOpen());
    // The used revive hides the coin offer, while the Refresh in stock is reason enough to open
    // the popup. With both gone the result comes straight away, as in the loss test above.
    EXPECT_FALSE(Chance()->coinsButton->GetNode()->ActiveSelf());
    EXPECT_TRUE(Chance()->boosterButton->GetNode()->ActiveSelf());
    EXPECT_EQ(Chance()->messageLabel->text, Loc::Get("rescue_message"));
    // Giving up ends the game as before.
    Run(0.6f);
    ASSERT_TRUE(TapButton(Chance()->giveUpButton));
    EXPECT_TRUE(game_->Finished());
    Run(0.5f);
    EXPECT_TRUE(Result()->IsOpen());
    // Declining the rescue leaves the booster unspent.
    EXPECT_EQ(Data().boosters[2], 1);
}

struct LastMoveCase {
    const char* name;
    // The dot still fits before the drop, so the game is not over; afterwards the cube is the one
    // piece left and has no room. Without a clear, the dot at row 7, column 7 completes no line.
    // With a clear, it fills the gap in row 0 and that row vanishes, but row 1 alternates filled
    // and free cells, so a cube reaching into it still meets a block.
    std::string layout;
    int row;
    int col;
    float delay;  // when the second chance is offered after the drop
};

class LastMoveTest : public OutcomeTest, public ::testing::WithParamInterface<LastMoveCase> {};

TEST_P(LastMoveTest, OutcomeIsLookedAtOnceTheMoveHasPlayed) {
    const LastMoveCase& c = GetParam();
    Open();
    ResumeClassic(SavedClassic(c.layout, {"dot-0", "cube-0", ""}));
    ASSERT_FALSE(Chance()->IsOpen());
    DragPiece(0, c.row, c.col);
    ASSERT_EQ(Session().Outcome(), Core::Outcome::Stuck);
    // Booster taps wait too.
    game_->OnBooster(Booster::Refresh);
    // Refresh was asked for between the stuck move and the popup, and the cube left in slot 1
    // stays as it was.
    EXPECT_EQ(Session().Tray()[1]->Shape->Id, "cube-0");
    // Looks 0.05 s to either side of the delay: for 0.35 the popup must be shut after 0.30 s and
    // open after 0.40 s, and for 0.7 the times are 0.65 s and 0.75 s. A change to either wait in
    // the game needs the same change in the cases below.
    Run(c.delay - 0.05f);
    EXPECT_FALSE(Chance()->IsOpen());
    Run(0.1f);
    EXPECT_TRUE(Chance()->IsOpen());
}

// The rest of the board is a checkerboard where the 2 x 2 piece never fits.
INSTANTIATE_TEST_SUITE_P(
    Moves, LastMoveTest,
    ::testing::Values(LastMoveCase{"WithoutClear", Checkers.substr(0, 56) + "1.1.1.1.", 7, 7, 0.35f},
                      LastMoveCase{"AfterAClear", "1111111." + Checkers.substr(8), 0, 7, 0.7f}),
    [](const ::testing::TestParamInfo<LastMoveCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Rimefold
