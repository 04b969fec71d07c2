// The shop as a player meets it: the doors that lead to it, free coins paid for
// rewarded ads up to the daily allowance, the day turning over, ads that are
// not ready or not watched to the end, and the program closing mid-way.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "ads/ads_provider.h"
#include "coin_loop_fixture.h"
#include "engine/group.h"
#include "ui/toast.h"
#include "screens/product_card.h"
#include "screens/reward_popup.h"
#include "screens/second_chance_popup.h"
#include "screens/shop_popup.h"
#include "screens/theme_card.h"
#include "screens/themes_popup.h"
#include "ui/confirm_popup.h"
#include "views/ad_placeholder_view.h"

namespace Rimefold {
namespace {

// An ad network whose readiness and answers the test decides.
struct Network {
    bool ready = true;
    // Null until the program opens and sets up its ads, so a test may call NotifyChanged() through
    // it after Open().
    AdsManager* owner = nullptr;
    // An ad counts as playing until the test calls its entry: true for watched to the end, false
    // for broken off. Nothing is answered by itself.
    std::vector<std::function<void(bool)>> shown;  // done, per rewarded ad shown
};

// Stands in for an ad network. The state lives in a Network shared with the test, because the
// provider is handed over as a unique_ptr and the test keeps no pointer to it.
class ScriptedProvider : public AdsProvider {
public:
    explicit ScriptedProvider(std::shared_ptr<Network> n) : n_(std::move(n)) {}
    void Initialize(AdsManager& owner) override {
        n_->owner = &owner;
        owner.NotifyChanged();
    }
    bool InterstitialReady() const override { return false; }
    bool RewardedReady() const override { return n_->ready; }
    // Answers at once, so whatever waits for the ad to close goes on.
    void ShowInterstitial(std::function<void()> closed) override { closed(); }
    void ShowRewarded(std::function<void(bool)> done) override { n_->shown.push_back(std::move(done)); }
    void SetBanner(bool) override {}
    float BannerHeight() const override { return 0.0f; }
    bool PrivacyOptionsRequired() const override { return false; }
    void ShowPrivacyOptions(std::function<void()> done) override { done(); }
    void OnAppResumed() override {}

private:
    std::shared_ptr<Network> n_;
};

class ShopPopupTest : public CoinLoopTest {
protected:
    ShopPopupTest() { config_.freeCoinsAdsPerDay = 3; }
    // The factory is static and outlives the test: left in place, it would give the next test this
    // one's scripted network.
    ~ShopPopupTest() override { AdsManager::ProviderFactory = {}; }

    ShopPopup* Shop() const { return Popup<ShopPopup>(); }
    ProductCard* Card() const { return Shop()->freeCoinsCard; }
    RewardPopup* Reward() const { return Popup<RewardPopup>(); }
    AdPlaceholderView* Placeholder() const { return scene_.adPlaceholder; }

    void UseNetwork() {
        // Called before Open(), so that the program finds the factory when it sets up its ads. The
        // lambda keeps its own share of the network, so a provider built later reaches the same
        // one.
        AdsManager::ProviderFactory = [n = network_] { return std::make_unique<ScriptedProvider>(n); };
    }

    void OpenShop() {
        ASSERT_TRUE(Tap(Home()->shopButton));
        Run(0.4f);
        ASSERT_TRUE(Shop()->IsOpen());
    }
    // Watches the placeholder ad to its end and closes it.
    void WatchPlaceholderToTheEnd() {
        ASSERT_TRUE(Tap(Card()->buyButton));
        ASSERT_TRUE(Placeholder()->Showing());
        // The extra 0.3 s makes sure the ad has run its full length before the close button is
        // tapped.
        Run(AdPlaceholderView::RewardedSeconds + 0.3f);
        ASSERT_TRUE(Tap(Placeholder()->closeButton));
        Run(0.5f);
    }
    void Collect() {
        ASSERT_TRUE(Reward()->IsOpen());
        ASSERT_TRUE(Tap(Reward()->claimButton));
        Run(0.6f);
    }
    bool Usable() const { return Card()->buyButton->interactable; }

    std::shared_ptr<Network> network_ = std::make_shared<Network>();
};

TEST_F(ShopPopupTest, FreeCoinsUpToTheDailyAllowanceThenComeBackTomorrowUntilTheNextDay) {
    Seed(40);
    Open();
    OpenShop();
    EXPECT_EQ(Card()->titleLabel->text, Loc::Get("free_coins"));
    EXPECT_EQ(Card()->amountLabel->text, "100");
    EXPECT_EQ(Card()->priceLabel->text, Loc::Format("watch_left", 3));
    EXPECT_TRUE(Shown(Card()->adIcon));
    EXPECT_TRUE(Usable());

    for (int watched = 1; watched <= 3; ++watched) {
        SCOPED_TRACE(watched);
        WatchPlaceholderToTheEnd();
        EXPECT_EQ(Data().freeCoinsUsed, watched) << "counted and saved before the coins are collected";
        EXPECT_EQ(Data().freeCoinsDay, FirstDay);
        EXPECT_EQ(Reward()->titleLabel->text, Loc::Get("free_coins"));
        EXPECT_EQ(Reward()->coinsLabel->text, "+100");
        EXPECT_TRUE(Shop()->IsOpen()) << "the reward opens above the shop";
        Collect();
        EXPECT_EQ(Wallet::Coins(), 40 + 100 * watched);
    }
    EXPECT_EQ(Card()->priceLabel->text, Loc::Get("come_back_tomorrow"));
    EXPECT_FALSE(Usable());
    EXPECT_FALSE(Shown(Card()->adIcon));
    // The button is disabled by now, so the method is called directly to show that it checks the
    // allowance itself.
    Shop()->WatchForCoins();
    EXPECT_FALSE(Placeholder()->Showing()) << "no fourth ad today, even asked from code";

    Back();
    Run(0.4f);
    SetLocalTime(FirstDay + 1, 0, 0, 5);
    OpenShop();
    EXPECT_EQ(Card()->priceLabel->text, Loc::Format("watch_left", 3));
    EXPECT_TRUE(Usable());
    // The stored pair still says 3 used on FirstDay. That day is not today, so the card offers 3
    // again without the save being touched; the next payout writes the new day and a count of 1.
    EXPECT_EQ(Data().freeCoinsUsed, 3) << "the new day starts counting at its first ad";
    WatchPlaceholderToTheEnd();
    EXPECT_EQ(Data().freeCoinsDay, FirstDay + 1);
    EXPECT_EQ(Data().freeCoinsUsed, 1);
}

TEST_F(ShopPopupTest, AnAdEndingJustAfterMidnightCountsAsTheNewDaysFirst) {
    // Two of three are used, so one is left. The ad starts at 23:59:58 and ends, 5 seconds on, at
    // 00:00:03. The day is taken at the end, so the count starts over at 1 rather than reaching 3,
    // and two are left.
    Seed(0, [](PlayerData& d) {
        d.freeCoinsDay = FirstDay;
        d.freeCoinsUsed = 2;
    });
    SetLocalTime(FirstDay, 23, 59, 58);
    Open();
    OpenShop();
    EXPECT_EQ(Card()->priceLabel->text, Loc::Format("watch_left", 1));
    ASSERT_TRUE(Tap(Card()->buyButton));
    AdvanceClock(5);  // midnight passes while the ad plays
    Run(AdPlaceholderView::RewardedSeconds + 0.3f);
    ASSERT_TRUE(Tap(Placeholder()->closeButton));
    Run(0.5f);
    EXPECT_EQ(Data().freeCoinsDay, FirstDay + 1);
    EXPECT_EQ(Data().freeCoinsUsed, 1);
    Collect();
    EXPECT_EQ(Card()->priceLabel->text, Loc::Format("watch_left", 2));
}

TEST_F(ShopPopupTest, AnAdNotReadyOrNotWatchedToTheEndPaysAndUsesNothing) {
    network_->ready = false;
    UseNetwork();
    Seed(10);
    Open();
    OpenShop();
    EXPECT_FALSE(Usable());
    EXPECT_FLOAT_EQ(Card()->buyButton->GetNode()->GetComponent<Group>()->alpha, 0.7f) << "and it looks it";
    EXPECT_EQ(Card()->priceLabel->text, Loc::Format("watch_left", 3)) << "the allowance still shows";

    network_->ready = true;
    // Changing the flag tells nobody; the card is brought up to date by this notice, without the
    // shop being reopened.
    network_->owner->NotifyChanged();
    EXPECT_TRUE(Usable()) << "the card follows the network's readiness";
    ASSERT_TRUE(Tap(Card()->buyButton));
    ASSERT_EQ(network_->shown.size(), 1u);
    // An ad that is broken off leaves the count and the pending coins at 0: the allowance is used
    // up by a payout, not by the start of an ad.
    network_->shown[0](false);
    Run(0.3f);
    EXPECT_FALSE(Reward()->IsOpen());
    EXPECT_EQ(Data().freeCoinsUsed, 0);
    EXPECT_EQ(Data().pendingCoins, 0);
    EXPECT_EQ(Card()->priceLabel->text, Loc::Format("watch_left", 3));

    ASSERT_TRUE(Tap(Card()->buyButton));
    ASSERT_EQ(network_->shown.size(), 2u);
    Back();  // the shop closes while the ad plays: the ad still pays
    Run(0.4f);
    // The answer arrives with the shop closed, so paying cannot depend on the popup being open.
    network_->shown[1](true);
    Run(0.3f);
    EXPECT_EQ(Data().pendingCoins, 100);
    EXPECT_EQ(Data().freeCoinsUsed, 1);
    EXPECT_TRUE(Reward()->IsOpen());
}

TEST_F(ShopPopupTest, ClosingTheProgramMidWayNeitherPaysTwiceNorLosesTheCoins) {
    Seed(0);
    Open();
    OpenShop();
    ASSERT_TRUE(Tap(Card()->buyButton));
    Run(1.0f);
    // Nothing has been recorded while the ad runs, so the restart finds no use and no coins to
    // pay.
    Restart();  // while the ad plays
    EXPECT_EQ(Data().freeCoinsUsed, 0);
    EXPECT_EQ(Data().pendingCoins, 0);
    EXPECT_EQ(Wallet::Coins(), 0);

    OpenShop();
    WatchPlaceholderToTheEnd();
    // Now the ad has ended, and both the use and the 100 coins are in the save: one ad is gone
    // from the allowance, and its coins are offered again at the start.
    Restart();  // with the reward popup still open
    EXPECT_EQ(Data().freeCoinsUsed, 1);
    ASSERT_TRUE(Reward()->IsOpen()) << "the coins wait on the home screen";
    EXPECT_EQ(Reward()->coinsLabel->text, "+100");
    Collect();
    EXPECT_EQ(Wallet::Coins(), 100);
    OpenShop();
    EXPECT_EQ(Card()->priceLabel->text, Loc::Format("watch_left", 2));
}

TEST_F(ShopPopupTest, APackBoughtWithExactlyEnoughCoinsJoinsTheStockWithItsPriceInOneWrite) {
    // One piece in stock plus a pack of 3 gives 4, and 120 coins less the price of 120 gives 0.
    Seed(120, [](PlayerData& d) { d.boosters = {1, 0, 0}; });
    Open();
    OpenShop();
    ProductCard* turn = Shop()->packCards[0];
    EXPECT_EQ(turn->titleLabel->text, Loc::Get("booster_turn"));
    EXPECT_EQ(turn->amountLabel->text, "+3");
    EXPECT_EQ(turn->priceLabel->text, "120");
    EXPECT_TRUE(Shown(turn->priceCoin));
    ASSERT_TRUE(Tap(turn->buyButton));
    EXPECT_EQ(Data().boosters[0], 4);
    EXPECT_EQ(Wallet::Coins(), 0);
    EXPECT_EQ(Count(Sfx::Coins), 1);
    Restart();  // at once: the pack and its price were written together
    EXPECT_EQ(Data().boosters[0], 4);
    EXPECT_EQ(Wallet::Coins(), 0);

    OpenShop();
    ASSERT_TRUE(Tap(Shop()->packCards[0]->buyButton));
    EXPECT_EQ(Count(Sfx::Error), 1) << "short of coins";
    EXPECT_TRUE(ui_->toast->IsShowing());
    EXPECT_EQ(Data().boosters[0], 4);
    EXPECT_EQ(Wallet::Coins(), 0);
}

TEST_F(ShopPopupTest, ALockedBoosterSaysWhenItUnlocksAndIsNotSold) {
    // 5000 coins rule out a short wallet as the reason for the refusal, so what stops the sale is
    // the lock, on the button and in BuyPack() alike.
    Seed(5000, [](PlayerData& d) { d.boosters = {0, 0, 0}; });
    Open();
    OpenShop();
    ProductCard* pick = Shop()->packCards[1];
    EXPECT_EQ(pick->priceLabel->text, Loc::Format("booster_unlocks_at", config_.pick.unlockLevel));
    EXPECT_FALSE(pick->buyButton->interactable);
    EXPECT_FALSE(Shown(pick->priceCoin));
    Shop()->BuyPack(Booster::Pick);
    EXPECT_EQ(Data().boosters[1], 0);
    EXPECT_EQ(Wallet::Coins(), 5000);
}

TEST_F(ShopPopupTest, EveryDoorToTheShopOpensIt) {
    // 100 coins are too few for ember at 600, which the fourth door needs in order to be led to
    // the shop.
    Seed(100);
    Open();
    struct Door {
        const char* name;
        std::function<void()> open;
    };
    auto* themes = Popup<ThemesPopup>();
    const std::vector<Door> doors = {
        {"home button", [&] { ASSERT_TRUE(Tap(Home()->shopButton)); }},
        {"home coins", [&] { ASSERT_TRUE(Tap(Home()->GetNode()->Find("Coins"))); }},
        {"themes coins",
         [&] {
             ASSERT_TRUE(Tap(Home()->themesButton));
             Run(0.4f);
             ASSERT_TRUE(Tap(themes->panel->Find("Coins")));
         }},
        {"themes, short of coins",
         [&] {
             ASSERT_TRUE(Tap(Home()->themesButton));
             Run(0.4f);
             ASSERT_TRUE(Tap(themes->cards[1]->actionButton));
             Run(0.4f);
             ASSERT_TRUE(Tap(Popup<ConfirmPopup>()->okButton));
         }},
        {"second chance, short of coins",
         [&] {
             // Shown directly with empty callbacks, so no game has to be played up to this point.
             Popup<SecondChancePopup>()->Show(true, [] {}, [] {});
             Run(0.4f);
             ASSERT_TRUE(Tap(Popup<SecondChancePopup>()->coinsButton));
         }},
    };
    for (const Door& door : doors) {
        SCOPED_TRACE(door.name);
        door.open();
        Run(0.4f);
        EXPECT_TRUE(Shop()->IsOpen());
        EXPECT_EQ(Top(), Shop()) << "the shop opens on top";
        // The themes may still be open beneath the shop; closing the lot gives the next door a
        // bare home screen to start from.
        ui_->CloseAllPopups();
        Run(0.2f);
    }
    EXPECT_EQ(Wallet::Coins(), 100) << "no door spends anything";
}

}  // namespace
}  // namespace Rimefold
