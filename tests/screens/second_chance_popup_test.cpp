/*
 * Checks the second-chance offer: its wording for both reasons, the ways to answer it and the
 * payment in coins. Offer shows the popup with two callbacks that append to answers_, so comparing
 * one string tells which callback ran and how often. Payment is checked apart from the answer,
 * through the wallet balance that SetCoins fixed beforehand.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/wallet.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "loc/loc.h"
#include "screens/navigator.h"
#include "screens/second_chance_popup.h"
#include "ui/toast.h"
#include "interface_test_scene.h"

namespace Rimefold {
namespace {

class SecondChancePopupTest : public InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        Start();
        popup_ = Popup<SecondChancePopup>();
    }

    void Offer(bool outOfMoves = true) {
        popup_->Show(outOfMoves, [this] { answers_ += "accept;"; }, [this] { answers_ += "decline;"; });
        Run(0.4f);
    }
    // Reaches an exact balance by spending all there is and then adding; for zero the spending
    // alone is enough.
    static void SetCoins(int64_t coins) {
        Wallet::TrySpend(Wallet::Coins(), "test");
        if (coins > 0) Wallet::Add(coins, "test");
    }

    SecondChancePopup* popup_ = nullptr;
    std::string answers_;
};

TEST_F(SecondChancePopupTest, EveryWayOfAnsweringRunsExactlyOneCallback) {
    const int64_t price = GameConfig::I().secondChancePrice;
    struct Case {
        const char* how;
        const char* answer;
        bool paid;
    };
    // Giving up, going back and closing all popups count as declining; a second press or a late
    // Back adds no second answer.
    const Case cases[] = {{"give up", "decline;", false},       {"back", "decline;", false},
                          {"close all", "decline;", false},
                          {"coins", "accept;", true},           {"coins twice", "accept;", true},
                          {"accept then back", "accept;", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // All cases share one popup and one answer string, so each starts from an empty string and
        // a balance of exactly one price.
        answers_.clear();
        SetCoins(price);
        Offer();
        const std::string how = c.how;
        if (how == "give up") Tap(popup_->giveUpButton->GetNode());
        if (how == "back") Back();
        if (how == "close all") ui_->CloseAllPopups();
        if (how == "coins") Tap(popup_->coinsButton->GetNode());
        if (how == "coins twice") {
            // Raises the event twice with no Run between, so the second press comes before the
            // popup has had time to close.
            popup_->coinsButton->onClick.Raise();
            popup_->coinsButton->onClick.Raise();
        }
        if (how == "accept then back") {
            // Calling Accept directly takes no coins, which is why this case expects the full
            // price to remain.
            popup_->Accept();
            Back();
        }
        Run(0.5f);
        EXPECT_FALSE(popup_->IsOpen());
        EXPECT_EQ(answers_, c.answer);
        EXPECT_EQ(Wallet::Coins(), c.paid ? 0 : price) << "paid once, and only with the coins button";
    }
}

TEST_F(SecondChancePopupTest, AStrayTapBesideTheOfferKeepsItOpen) {
    Offer();
    app_->Tap(Vec2{20, 20});
    Run(0.5f);
    EXPECT_TRUE(popup_->IsOpen());
    EXPECT_EQ(answers_, "");
}

TEST_F(SecondChancePopupTest, OfferNamesWhatTheSecondChanceGives) {
    const GameConfig& config = GameConfig::I();
    Offer(true);
    // Offer has already run 0.4 seconds; the second 0.4 gives the icon time to settle at full
    // scale.
    Run(0.4f);
    EXPECT_EQ(popup_->titleLabel->text, Loc::Get("out_of_moves"));
    EXPECT_EQ(popup_->messageLabel->text, Loc::Format("second_chance_moves", config.extraMoves));
    EXPECT_EQ(popup_->icon->sprite, popup_->movesIcon);
    EXPECT_EQ(popup_->priceLabel->text, Loc::Number(config.secondChancePrice));
    EXPECT_TRUE(Shown(popup_->adButton->GetNode())) << "placeholder ads are always ready";
    EXPECT_TRUE(Shown(popup_->coinsButton->GetNode()));
    EXPECT_FLOAT_EQ(popup_->icon->GetNode()->LocalScale().x, 1.0f) << "the icon has sprung in";
    Tap(popup_->giveUpButton->GetNode());
    Run(0.5f);

    Offer(false);
    EXPECT_EQ(popup_->titleLabel->text, Loc::Get("no_room"));
    EXPECT_EQ(popup_->messageLabel->text, Loc::Format("second_chance_thaw", config.thawRows));
    EXPECT_EQ(popup_->icon->sprite, popup_->thawIcon);
}

TEST_F(SecondChancePopupTest, TooFewCoinsKeepsTheOfferOpenUntilItCanBePaid) {
    const int64_t price = GameConfig::I().secondChancePrice;
    // One coin short is the nearest balance that must still be refused.
    SetCoins(price - 1);
    scene_.nav->openShop = {};  // as if there were no shop
    Offer();
    Tap(popup_->coinsButton->GetNode());
    Run(0.3f);
    EXPECT_TRUE(popup_->IsOpen());
    EXPECT_EQ(answers_, "");
    EXPECT_EQ(Wallet::Coins(), price - 1) << "nothing is spent";
    EXPECT_EQ(Plays(Sfx::Error), 1);
    EXPECT_TRUE(ui_->toast->IsShowing()) << "without a shop the player learns why";

    int shopOpened = 0;
    scene_.nav->openShop = [&] {
        ++shopOpened;
        // Supplies exactly the missing coin. The offer stays open without buying by itself, so a
        // further tap is needed to pay, which leaves zero.
        Wallet::Add(1, "bought in the shop");
    };
    Tap(popup_->coinsButton->GetNode());
    EXPECT_EQ(shopOpened, 1);
    EXPECT_TRUE(popup_->IsOpen());
    Tap(popup_->coinsButton->GetNode());
    Run(0.5f);
    EXPECT_EQ(answers_, "accept;");
    EXPECT_EQ(Wallet::Coins(), 0);
}

}  // namespace
}  // namespace Rimefold
