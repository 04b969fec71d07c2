/*
 * Drives the booster popup in the headless interface, from a tap on an empty booster in the game's
 * bar to a purchase, a rewarded ad or a plain close. Every test starts inside level 16 with 1000
 * coins and no boosters, then checks coins, stock, the armed booster or the recorded sounds. Ads
 * are replaced by a callback that stores the popup's answer function, so a test decides when and
 * how often the ad replies.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/progress.h"
#include "data/wallet.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "loc/loc.h"
#include "maps_fixture.h"
#include "screens/booster_popup.h"
#include "screens/navigator.h"
#include "ui/confirm_popup.h"

namespace Rimefold {
namespace {

class BoosterPopupTest : public MapsTest {
protected:
    // The ad size and the player record have to be in place before Open(), which hands over
    // config_ and builds the scene from the saved record. Fifteen won levels make 16 the next one
    // to play.
    void SetUp() override {
        config_.boostersPerAd = 2;
        SeedPlayer(15, 1000);
        Open();
        // SeedPlayer() writes no booster counts, so the stock is emptied here in the live record,
        // before the level starts.
        Data().boosters = {0, 0, 0};
        Progress::Notify();
        scene_.nav->playLevel(16);
        Run(0.8f);
        ASSERT_EQ(ui_->Current(), game_);
        popup_ = ui_->Get<BoosterPopup>();
        confirm_ = ui_->Get<ConfirmPopup>();
    }

    // Taps a booster of the game's bar with none left, which opens the popup.
    void TapBooster(Booster b) {
        ASSERT_TRUE(Tap(game_->boosterButtons[static_cast<size_t>(b)]->GetNode()));
        Run(0.4f);
        ASSERT_TRUE(popup_->IsOpen());
        ASSERT_EQ(popup_->booster, b);
    }

    // A rewarded ad that answers when the test says so.
    void InstallAds(bool ready) {
        popup_->rewardedReady = [ready] { return ready; };
        // Keeps the answer function instead of calling it, so the popup goes on waiting until the
        // test replies.
        popup_->showRewarded = [this](std::function<void(bool)> answer) { adAnswer_ = std::move(answer); };
    }

    BoosterPopup* popup_ = nullptr;
    ConfirmPopup* confirm_ = nullptr;
    std::function<void(bool)> adAnswer_;
};

TEST_F(BoosterPopupTest, ShowsTheBoosterItsPackAndPrice) {
    const struct {
        Booster b;
        const char* key;
    } cases[] = {{Booster::Turn, "turn"}, {Booster::Pick, "pick"}, {Booster::Refresh, "refresh"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        TapBooster(c.b);
        const BoosterConfig& pack = GameConfig::I().BoosterFor(c.b);
        EXPECT_EQ(BoosterPopup::Key(c.b), c.key);
        EXPECT_EQ(popup_->icon->sprite, popup_->icons[static_cast<size_t>(c.b)]);
        EXPECT_NE(popup_->icon->sprite, nullptr);
        EXPECT_EQ(popup_->titleLabel->text, Loc::Get(std::string("booster_") + c.key));
        EXPECT_EQ(popup_->messageLabel->text, Loc::Get(std::string("booster_") + c.key + "_desc"));
        EXPECT_EQ(popup_->buyLabel->text, Loc::Format("buy_n", pack.packSize));
        EXPECT_EQ(popup_->priceLabel->text, Loc::Number(pack.price));
        EXPECT_TRUE(popup_->adButton->GetNode()->ActiveSelf()) << "placeholder ads are always ready";
        Back();
        Run(0.4f);
        EXPECT_FALSE(popup_->IsOpen());
        EXPECT_FALSE(game_->Armed().has_value()) << "closing without a buy changes nothing";
    }
    EXPECT_EQ(Wallet::Coins(), 1000);
}

TEST_F(BoosterPopupTest, BuyingTwiceQuicklySpendsOnceAndArmsTheBooster) {
    TapBooster(Booster::Turn);
    const BoosterConfig& pack = GameConfig::I().BoosterFor(Booster::Turn);
    sounds_.clear();
    // Two taps and a direct Buy() follow with no Run() in between, while the popup is still open.
    // Just one may count: one price paid, one pack added, one coin sound.
    Tap(popup_->buyButton->GetNode());
    Tap(popup_->buyButton->GetNode());
    popup_->Buy();
    EXPECT_EQ(Wallet::Coins(), 1000 - pack.price);
    EXPECT_EQ(Progress::Count(Booster::Turn), pack.packSize);
    EXPECT_EQ(Count(Sfx::Coins), 1);
    EXPECT_TRUE(popup_->IsOpen()) << "the popup lingers a moment on the bought pack";
    Run(0.5f);
    EXPECT_FALSE(popup_->IsOpen());
    EXPECT_EQ(game_->Armed(), Booster::Turn);
}

TEST_F(BoosterPopupTest, ABoughtRefreshIsUsedAtOnce) {
    TapBooster(Booster::Refresh);
    const BoosterConfig& pack = GameConfig::I().BoosterFor(Booster::Refresh);
    Tap(popup_->buyButton->GetNode());
    Run(0.5f);
    EXPECT_FALSE(popup_->IsOpen());
    // One refresh of the new pack is spent as the popup closes, so a pack of 3 would leave 2.
    EXPECT_EQ(Progress::Count(Booster::Refresh), pack.packSize - 1);
}

TEST_F(BoosterPopupTest, TooFewCoinsAsksAboutTheShopAndKeepsThePopupOpen) {
    Data().coins = 50;
    TapBooster(Booster::Pick);
    const BoosterConfig& pack = GameConfig::I().BoosterFor(Booster::Pick);
    sounds_.clear();
    Tap(popup_->buyButton->GetNode());
    Run(0.4f);
    EXPECT_EQ(Wallet::Coins(), 50);
    EXPECT_EQ(Progress::Count(Booster::Pick), 0);
    EXPECT_EQ(Count(Sfx::Error), 1);
    ASSERT_TRUE(confirm_->IsOpen());
    EXPECT_EQ(confirm_->titleLabel->text, Loc::Get("not_enough_coins"));
    // The message names the shortfall, not the price: at a price of 120 it would ask for 70.
    EXPECT_EQ(confirm_->messageLabel->text, Loc::Format("need_coins", Grouped{pack.price - 50}));
    EXPECT_EQ(confirm_->okLabel->text, Loc::Get("shop"));
    Tap(confirm_->cancelButton->GetNode());
    Run(0.4f);
    EXPECT_FALSE(confirm_->IsOpen());
    EXPECT_TRUE(popup_->IsOpen());

    // Once a shop exists, yes opens it above the booster popup.
    int shops = 0;
    scene_.nav->openShop = [&shops] { ++shops; };
    Tap(popup_->buyButton->GetNode());
    Run(0.4f);
    Tap(confirm_->okButton->GetNode());
    Run(0.4f);
    EXPECT_EQ(shops, 1);
    EXPECT_TRUE(popup_->IsOpen());
    // The callback refers to the local shops, so it is removed before that variable goes out of
    // scope.
    scene_.nav->openShop = {};
}

TEST_F(BoosterPopupTest, TheAdButtonNeedsAReadyAdAndBoostersPerAd) {
    struct Case {
        bool ready;
        int perAd;
        bool shown;
    };
    // Either missing condition hides the button: no ready ad in the second case, zero boosters per
    // ad in the third.
    for (const Case& c : {Case{true, 2, true}, Case{false, 2, false}, Case{true, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.ready << " " << c.perAd);
        config_.boostersPerAd = c.perAd;
        GameConfig::Use(config_);
        InstallAds(c.ready);
        TapBooster(Booster::Turn);
        EXPECT_EQ(popup_->adButton->GetNode()->ActiveSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(popup_->adLabel->text, Loc::Format("watch_for_n", c.perAd));
        }
        popup_->CloseInstant();
    }
}

TEST_F(BoosterPopupTest, AWatchedAdGivesBoostersOnceAndASkippedOneNothing) {
    InstallAds(true);
    TapBooster(Booster::Turn);
    Tap(popup_->adButton->GetNode());
    ASSERT_TRUE(adAnswer_);
    // A skipped ad answers false: the stock stays at 0 and the popup stays open for another try.
    adAnswer_(false);
    Run(0.5f);
    EXPECT_EQ(Progress::Count(Booster::Turn), 0);
    EXPECT_TRUE(popup_->IsOpen());

    Tap(popup_->adButton->GetNode());
    // The copy lets the same answer be given twice. The second reply must add nothing, so the
    // stock ends at 2 and not at 4.
    std::function<void(bool)> answer = adAnswer_;
    answer(true);
    answer(true);
    EXPECT_EQ(Progress::Count(Booster::Turn), 2);
    Run(0.5f);
    EXPECT_FALSE(popup_->IsOpen());
    EXPECT_EQ(game_->Armed(), Booster::Turn);
    EXPECT_EQ(Wallet::Coins(), 1000);
}

TEST_F(BoosterPopupTest, LeavingTheGameWhileThePopupClosesTouchesNoGame) {
    TapBooster(Booster::Refresh);
    Tap(popup_->buyButton->GetNode());
    ui_->CloseAllPopups();
    scene_.nav->showLevels();
    Run(0.6f);
    // In a running game the bought refresh would be used at closing, leaving packSize - 1. Here
    // the level map is shown first, so the whole pack must still be there afterwards.
    EXPECT_EQ(Progress::Count(Booster::Refresh), GameConfig::I().BoosterFor(Booster::Refresh).packSize)
        << "the pack stays in stock, unused";
}

}  // namespace
}  // namespace Rimefold
