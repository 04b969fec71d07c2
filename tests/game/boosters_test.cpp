/*
 * Drives the three boosters of a running Classic game through real taps and checks the stock, the
 * armed state, the tray, the saved record and the sounds after each one. Turn and Pick are armed
 * by a first tap and spend one from stock when a second tap hits a valid target, while Refresh
 * acts on the first tap. Every test goes through Start, which opens the scene and resumes a
 * prepared board and tray, so changes to the configuration come before it and changes to the stock
 * after it.
 */
#include <gtest/gtest.h>

#include "engine/label.h"
#include "data/progress.h"
#include "data/wallet.h"
#include "screens/booster_popup.h"
#include "screens/pause_popup.h"
#include "game_fixture.h"
#include "ui/toast.h"
#include "ui/ui_button_fx.h"

namespace Rimefold {
namespace {

class BoostersTest : public GameSceneTest {
protected:
    // The order matters: Data() and game_ are there once Open has built the scene, and the stock
    // is set before the game is resumed. ClearRecords comes last so that sounds and pulses from
    // opening and resuming don't count in a test's Played or Vibrations checks.
    void Start(std::string layout, const std::vector<std::string>& tray) {
        Open();
        Data().boosters = {2, 2, 2};
        ResumeClassic(SavedClassic(std::move(layout), tray));
        ClearRecords();
    }
    // False when the button is hidden, so tests assert the result to be sure that a tap really
    // happened. The enum value doubles as the index into the buttons.
    bool TapBooster(Booster b) { return TapButton(game_->boosterButtons[static_cast<size_t>(b)]); }
    void TapSlot(int slot) { TapAt(HeadlessApp::CenterOf(*game_->tray->Slot(slot))); }
    int Stock(Booster b) { return Data().boosters[static_cast<size_t>(b)]; }
    // Reads the size the button effect rests at, not the node's current scale, so a press
    // animation still running doesn't disturb the check.
    float RestScale(Booster b) {
        return game_->boosterButtons[static_cast<size_t>(b)]->GetNode()->GetComponent<UIButtonFx>()->baseScale.x;
    }
    bool HintShown() { return game_->hintLabel->GetNode()->ActiveInHierarchy(); }
    // Reads slot 0 from the stored record, not from the live session, which shows that a move was
    // saved. The record must parse and slot 0 must hold a piece, since both are dereferenced
    // unchecked.
    std::string SavedTray0() { return SessionStateFromJson(Data().savedClassic)->tray[0]->shape; }
};

TEST_F(BoostersTest, TurnArmsThenTurnsTheTappedPieceAndTakesOneFromStock) {
    Start(std::string(64, '.'), {"duo-0", "dot-0", "dot-0"});
    ASSERT_TRUE(TapBooster(Booster::Turn));
    EXPECT_EQ(game_->Armed(), Booster::Turn);
    EXPECT_TRUE(game_->tray->SelectMode);
    EXPECT_TRUE(HintShown());
    EXPECT_EQ(game_->hintLabel->text, Loc::Get("hint_turn"));
    EXPECT_FLOAT_EQ(RestScale(Booster::Turn), 1.12f);
    EXPECT_EQ(Stock(Booster::Turn), 2);  // arming costs nothing

    // A dot looks the same turned: refused, stock and arming kept.
    TapSlot(1);
    EXPECT_TRUE(Played(Sfx::Nope));
    EXPECT_TRUE(scene_.ui->toast->IsShowing());
    EXPECT_EQ(scene_.ui->toast->label->text, Loc::Get("turn_no_help"));
    EXPECT_EQ(game_->Armed(), Booster::Turn);
    EXPECT_EQ(Stock(Booster::Turn), 2);

    TapSlot(0);
    EXPECT_EQ(Session().Tray()[0]->Shape->Id, "duo-1");
    EXPECT_EQ(Stock(Booster::Turn), 1);
    EXPECT_TRUE(Played(Sfx::Turn));
    EXPECT_FALSE(game_->Armed());
    EXPECT_FALSE(game_->tray->SelectMode);
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(SavedTray0(), "duo-1");
    // Must be read before more frames run: the session already holds duo-1 while the picture is
    // still rotating, and the 0.4 seconds below (24 frames) bring it to rest.
    EXPECT_NE(game_->tray->PieceAt(0)->Rect()->Rotation(), 0.0f);  // seen turning into place
    Run(0.4f);
    EXPECT_NEAR(game_->tray->PieceAt(0)->Rect()->Rotation(), 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(RestScale(Booster::Turn), 1.0f);
}

TEST_F(BoostersTest, TappingTheArmedBoosterOrBackDisarmsIt) {
    Start(std::string(64, '.'), {"duo-0", "dot-0", "dot-0"});
    ASSERT_TRUE(TapBooster(Booster::Turn));
    ASSERT_TRUE(TapBooster(Booster::Turn));
    EXPECT_FALSE(game_->Armed());
    ASSERT_TRUE(TapBooster(Booster::Turn));
    app_->Back();
    EXPECT_FALSE(game_->Armed());
    EXPECT_FALSE(game_->tray->SelectMode);
    EXPECT_EQ(scene_.ui->Current(), game_);  // back only disarmed
    EXPECT_FALSE(scene_.ui->IsOpen<PausePopup>());
    EXPECT_EQ(Stock(Booster::Turn), 2);
    // With nothing armed, back pauses the game.
    app_->Back();
    EXPECT_TRUE(scene_.ui->IsOpen<PausePopup>());
}

TEST_F(BoostersTest, PickBreaksTheTappedBlockAndOnAnEmptyBoardArmsNothing) {
    // Eight characters for the top row plus 56 dots make the 64 cells, so cells 0 and 1 are filled
    // and cell 5 is empty.
    Start("11......" + std::string(56, '.'), {"dot-0", "dot-0", "dot-0"});
    ASSERT_TRUE(TapBooster(Booster::Pick));
    EXPECT_EQ(game_->Armed(), Booster::Pick);
    EXPECT_TRUE(game_->tray->Locked);
    EXPECT_EQ(game_->hintLabel->text, Loc::Get("hint_pick"));
    TapCell(5);  // an empty cell is no target
    EXPECT_EQ(game_->Armed(), Booster::Pick);
    EXPECT_EQ(Stock(Booster::Pick), 2);

    TapCell(1);
    EXPECT_FALSE(Session().Board().IsFilled(1));
    EXPECT_TRUE(Session().Board().IsFilled(0));
    EXPECT_EQ(Stock(Booster::Pick), 1);
    EXPECT_TRUE(Played(Sfx::Pick));
    EXPECT_EQ(Vibrations().back(), HapticStrength::Medium);
    EXPECT_FALSE(game_->Armed());
    EXPECT_FALSE(game_->tray->Locked);
    EXPECT_EQ(SessionStateFromJson(Data().savedClassic)->layout, Session().Board().ToLayout());

    TapCell(0);  // not armed: taps on the board do nothing
    EXPECT_TRUE(Session().Board().IsFilled(0));
    ASSERT_TRUE(TapBooster(Booster::Pick));
    // Removes the last block and takes the stock from 1 to 0, which sets up the empty board for
    // the part below.
    TapCell(0);
    ASSERT_TRUE(Session().Board().IsEmpty());
    EXPECT_EQ(Stock(Booster::Pick), 0);

    // Stock restored; on an empty board Pick cancels an armed Turn and arms nothing.
    Data().boosters[1] = 2;
    ASSERT_TRUE(TapBooster(Booster::Turn));
    // Turn was armed from the two that Start gave, so this tap has something to cancel.
    ASSERT_TRUE(TapBooster(Booster::Pick));
    EXPECT_FALSE(game_->Armed());
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(Stock(Booster::Pick), 2);
}

TEST_F(BoostersTest, RefreshDealsANewTrayAtOnce) {
    Start(std::string(64, '.'), {"dot-0", "dot-0", "dot-0"});
    ASSERT_TRUE(TapBooster(Booster::Refresh));
    EXPECT_FALSE(game_->Armed());
    EXPECT_EQ(Stock(Booster::Refresh), 1);
    EXPECT_TRUE(Played(Sfx::Refresh));
    const auto& tray = Session().Tray();
    EXPECT_TRUE(tray[0] && tray[1] && tray[2]);
    // Fails only if all three pieces are dot-0 again; a fresh tray may still contain one or two of
    // them.
    EXPECT_FALSE(tray[0]->Shape->Id == "dot-0" && tray[1]->Shape->Id == "dot-0" && tray[2]->Shape->Id == "dot-0");
    EXPECT_EQ(SavedTray0(), tray[0]->Shape->Id);
}

TEST_F(BoostersTest, BoosterWithNoneLeftOffersAPackAndABuyArmsItAtOnce) {
    config_.turn.unlockLevel = 1;
    Start(std::string(64, '.'), {"duo-0", "dot-0", "dot-0"});
    // Replaces the two of each that Start handed out. The record is written directly, so Notify
    // has to announce the change.
    Data().boosters = {0, 0, 0};
    Progress::Notify();
    ASSERT_TRUE(TapBooster(Booster::Turn));
    auto* popup = scene_.ui->Get<BoosterPopup>();
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->booster, Booster::Turn);
    EXPECT_FALSE(game_->Armed());

    Wallet::Add(1000, "test");
    // Read after the gift of 1000, so the difference checked below is exactly the price of the
    // pack.
    const int64_t coins = Wallet::Coins();
    Run(0.6f);
    ASSERT_TRUE(TapButton(popup->buyButton));
    Run(0.6f);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(Wallet::Coins(), coins - GameConfig::I().turn.price);
    // The stock was 0 before the purchase, so it must equal the pack size exactly; one less would
    // mean that arming had spent a booster.
    EXPECT_EQ(Stock(Booster::Turn), GameConfig::I().turn.packSize);  // arming takes nothing yet
    EXPECT_EQ(game_->Armed(), Booster::Turn);
    EXPECT_TRUE(game_->tray->SelectMode);
}

TEST_F(BoostersTest, BadgesFollowTheStockAndTheUnlock) {
    config_.turn.unlockLevel = 1;
    config_.refresh.unlockLevel = 5;
    Start(std::string(64, '.'), {"duo-0", "dot-0", "dot-0"});
    // The badge is the parent node of the count label, so these checks cover the badge as a whole
    // and not just its number.
    const auto badge = [&](Booster b) { return game_->boosterCounts[static_cast<size_t>(b)]->GetNode()->Parent(); };
    const auto plus = [&](Booster b) { return game_->boosterPlus[static_cast<size_t>(b)]; };
    // The order is Turn, Pick, Refresh: Turn is unlocked but used up, Pick has three, and Refresh
    // is both locked and empty.
    Data().boosters = {0, 3, 0};
    Progress::Notify();
    EXPECT_FALSE(badge(Booster::Turn)->ActiveSelf());
    EXPECT_TRUE(plus(Booster::Turn)->ActiveSelf());
    EXPECT_TRUE(badge(Booster::Pick)->ActiveSelf());
    EXPECT_EQ(game_->boosterCounts[1]->text, "3");
    EXPECT_FALSE(plus(Booster::Pick)->ActiveSelf());
    // Refresh is locked until level 5 while the player owns none.
    EXPECT_TRUE(game_->boosterLocks[2]->ActiveSelf());
    EXPECT_FALSE(badge(Booster::Refresh)->ActiveSelf());
    EXPECT_FALSE(plus(Booster::Refresh)->ActiveSelf());
    EXPECT_FALSE(game_->boosterLocks[0]->ActiveSelf());
    EXPECT_TRUE(game_->boosterButtons[0]->interactable);

    // A tap on the locked one says when it unlocks, and does nothing else.
    ASSERT_TRUE(TapBooster(Booster::Refresh));
    EXPECT_TRUE(Played(Sfx::Nope));
    EXPECT_TRUE(scene_.ui->toast->IsShowing());
    EXPECT_EQ(scene_.ui->toast->label->text, Loc::Format("booster_unlocks_at", 5));
    // The comparison above formats its expected text the same way and would also pass if the
    // string dropped its argument, so the number itself is looked for.
    EXPECT_NE(scene_.ui->toast->label->text.find('5'), std::string::npos);
    EXPECT_FALSE(scene_.ui->IsOpen<BoosterPopup>());
    EXPECT_FALSE(game_->Armed());
    EXPECT_EQ(Session().Tray()[0]->Shape->Id, "duo-0");
}

TEST_F(BoostersTest, TheLastOfAFreeBoosterUsedBeforeItsLevelOffersMoreInsteadOfAPadlock) {
    // The level is set far off so that owning one Refresh is what keeps the padlock away at first.
    config_.refresh.unlockLevel = 13;
    Start(std::string(64, '.'), {"duo-0", "dot-0", "dot-0"});
    Data().boosters = {0, 0, 1};
    Progress::Notify();
    ASSERT_FALSE(game_->boosterLocks[2]->ActiveSelf());
    ASSERT_TRUE(TapBooster(Booster::Refresh));
    Run(0.5f);
    EXPECT_EQ(Progress::Count(Booster::Refresh), 0);
    EXPECT_FALSE(game_->boosterLocks[2]->ActiveSelf()) << "used up, not locked";
    EXPECT_TRUE(game_->boosterPlus[2]->ActiveSelf());
    // A tap offers the ways to get more, not the level it unlocks at.
    ASSERT_TRUE(TapBooster(Booster::Refresh));
    Run(0.5f);
    EXPECT_TRUE(scene_.ui->IsOpen<BoosterPopup>());
    // Played looks back to the ClearRecords in Start, so this covers both taps on Refresh: neither
    // was refused.
    EXPECT_FALSE(Played(Sfx::Nope));
}

}  // namespace
}  // namespace Rimefold
