// The manager's stack names exactly the popups on screen, also when closing one
// opens another: the back key and the screens' checks rely on it.
#include <gtest/gtest.h>

#include "data/wallet.h"
#include "game/game_screen.h"
#include "loc/loc.h"
#include "screens/reward_popup.h"
#include "tests/screens/interface_test_scene.h"
#include "ui/confirm_popup.h"

namespace Rimefold {
namespace {

class PopupStackTest : public InterfaceTest {};

TEST_F(PopupStackTest, APopupOpenedWhileAllCloseStaysListedAndTakesTheBackKey) {
    Start();
    ui_->CloseAllPopups();
    ui_->Screen<GameScreen>()->PlayClassic(false);
    Run(0.6f);
    // Coins wait, so the home screen greets with them; the question's dismissal goes home.
    Wallet::SetPending(250, "test");
    Popup<ConfirmPopup>()->Show(Loc::Get("quit_title"), Loc::Get("quit_message"), Loc::Get("quit"), Loc::Get("cancel"),
                                {}, [this] { ui_->Show<HomeScreen>(); });
    Run(0.4f);

    ui_->CloseAllPopups();
    Run(0.4f);
    auto* reward = Popup<RewardPopup>();
    ASSERT_TRUE(Shown(reward->GetNode())) << "home offers the waiting coins";
    EXPECT_TRUE(reward->IsOpen());
    EXPECT_TRUE(ui_->IsOpen<RewardPopup>()) << ui_->Describe();
    EXPECT_FALSE(ui_->IsOpen<ConfirmPopup>()) << ui_->Describe();

    Back();
    Run(0.4f);
    EXPECT_FALSE(Shown(reward->GetNode())) << "the back key closes what is on top";
    EXPECT_FALSE(ui_->IsOpen<ConfirmPopup>()) << "and asks nothing about quitting";
    EXPECT_EQ(ui_->Describe(), "HomeScreen");
}

}  // namespace
}  // namespace Rimefold
