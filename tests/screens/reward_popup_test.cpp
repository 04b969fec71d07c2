/*
 * Drives the reward popup inside the full interface scene and checks its text, its effects, its
 * turning rays and the moment coins reach the wallet. The fixture starts the scene and looks the
 * popup up once; each test shows it, moves time on with Run and then reads widgets and Wallet.
 * Coins stay pending until the claim button is tapped, so leaving by Back keeps them for the home
 * screen to offer again.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/wallet.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/node.h"
#include "loc/loc.h"
#include "screens/reward_popup.h"
#include "interface_test_scene.h"

namespace Rimefold {
namespace {

class RewardPopupTest : public InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        Start();
        popup_ = Popup<RewardPopup>();
    }
    RewardPopup* popup_ = nullptr;
};

TEST_F(RewardPopupTest, ShowsTheSumOfEverythingPendingAndClaimsItOnce) {
    // These 30 join the 50 passed to Show, so both label and claim come to 80.
    Wallet::SetPending(30, "earlier");
    popup_->Show(50, "Day 2");
    EXPECT_EQ(popup_->titleLabel->text, "Day 2");
    EXPECT_EQ(popup_->coinsLabel->text, std::string("+").append(Loc::Number(80)));
    EXPECT_EQ(Plays(Sfx::Reward), 1);
    Run(0.8f);
    EXPECT_FLOAT_EQ(popup_->icon->LocalScale().x, 1.0f);

    const int64_t before = Wallet::Coins();
    Tap(popup_->claimButton->GetNode());
    Tap(popup_->claimButton->GetNode());
    EXPECT_EQ(Wallet::Coins(), before + 80);
    EXPECT_EQ(Plays(Sfx::Coins), 1) << "a second tap while closing does nothing";
    EXPECT_TRUE(popup_->IsOpen()) << "it lingers a moment after the claim";
    Run(0.6f);
    EXPECT_FALSE(popup_->IsOpen());
}

TEST_F(RewardPopupTest, RaysTurnClockwiseOnceEveryTwelveSecondsWhileOpen) {
    popup_->ShowPending("x");
    Run(3.0f);
    // A turn in twelve seconds is 30 degrees a second, so 3 seconds give -90, clockwise being
    // negative.
    EXPECT_NEAR(popup_->rays->Rotation(), -90.0f, 3.0f);
    Back();
    Run(0.5f);
    const float stopped = popup_->rays->Rotation();
    Run(1.0f);
    EXPECT_FLOAT_EQ(popup_->rays->Rotation(), stopped);
    popup_->ShowPending("x");
    EXPECT_FLOAT_EQ(popup_->rays->Rotation(), 0.0f) << "each show starts the turn afresh";
}

TEST_F(RewardPopupTest, ClosingWithoutClaimingLeavesTheCoinsForTheHomeScreen) {
    popup_->Show(60, "x");
    const int64_t before = Wallet::Coins();
    Back();
    Run(0.5f);
    EXPECT_FALSE(popup_->IsOpen());
    EXPECT_EQ(Wallet::Coins(), before);
    EXPECT_EQ(Data().pendingCoins, 60);

    Home()->OnShow();
    EXPECT_TRUE(popup_->IsOpen());
    EXPECT_EQ(popup_->titleLabel->text, Loc::Get("welcome_back"));
}

}  // namespace
}  // namespace Rimefold
