// The themes popup as a player meets it: both tabs of the shipped catalogue,
// buying with coins, selecting what is owned, a free theme, a player short of
// coins led to the shop, and the game re-skinned at once and after a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coin_loop_fixture.h"
#include "config/block_skin.h"
#include "engine/image.h"
#include "screens/theme_card.h"
#include "screens/themes_popup.h"
#include "ui/art_sprite.h"
#include "ui/confirm_popup.h"
#include "ui/segmented_control.h"
#include "ui/themes.h"
#include "ui/toast.h"

namespace Rimefold {
namespace {

// Each test drives the popup through taps and simulated time in one order: Seed, Open, then
// OpenThemes, and ShowTab once the popup is open. The checks read both the widgets and the player
// data, so a caption that disagrees with the record is caught.
class ThemesPopupTest : public CoinLoopTest {
protected:
    ThemesPopup* Themes() const { return Popup<ThemesPopup>(); }
    // The same cards serve both tabs, so an index means a place, not a theme: Card(1) is ember
    // among the skins and fjord among the backdrops.
    ThemeCard* Card(size_t i) const { return Themes()->cards[i]; }
    Rimefold::Toast& Toast() const { return *scene_.ui->toast; }

    // A failed ASSERT here leaves only this helper; the calling test carries on with its next
    // line.
    void OpenThemes() {
        ASSERT_TRUE(Tap(Home()->themesButton));
        Run(0.4f);
        ASSERT_TRUE(Themes()->IsOpen());
    }
    // The tab number is also the index into the control's options, so the two must keep the same
    // order.
    void ShowTab(int tab) {
        ASSERT_TRUE(Tap(Themes()->tabs->options[static_cast<size_t>(tab)]));
        Run(0.3f);
        ASSERT_EQ(Themes()->Tab(), tab);
    }

    // The shown cards' ids and captions, as "id:caption" in card order.
    std::vector<std::string> Shelf() const {
        // Hidden cards are left out, so an index into the result matches a card index only while
        // no hidden card comes before it.
        std::vector<std::string> shelf;
        for (const ThemeCard* card : Themes()->cards) {
            if (Shown(card->GetNode())) shelf.push_back(card->Id() + ":" + card->actionLabel->text);
        }
        return shelf;
    }
};

TEST_F(ThemesPopupTest, BothTabsShowTheCatalogueWithTheirOwnPreviewsAndStates) {
    // Owning frost and moss but not ember and aurora puts all three captions on one tab: selected,
    // select and a price.
    Seed(2000, [](PlayerData& d) { d.ownedSkins = {"frost", "moss"}; });
    Open();
    OpenThemes();
    EXPECT_EQ(Themes()->tabs->labels[0]->text, Loc::Get("block_styles"));
    EXPECT_EQ(Themes()->tabs->labels[1]->text, Loc::Get("backdrops"));
    EXPECT_EQ(Shelf(), (std::vector<std::string>{"frost:" + Loc::Get("selected"), "ember:600",
                                                 "moss:" + Loc::Get("select"), "aurora:" + Loc::Short(1500)}));
    EXPECT_EQ(Card(0)->nameLabel->text, Loc::Get("skin_frost"));
    EXPECT_TRUE(Shown(Card(0)->selectedMark));
    EXPECT_FALSE(Card(0)->actionButton->interactable) << "the selected theme cannot be chosen twice";
    // Cards 1 and 3 hold ember and aurora, the two skins not owned here, so only they show a price
    // with its coin.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Shown(Card(i)->coinIcon), i == 1 || i == 3) << "a coin beside prices only, card " << i;
        EXPECT_EQ(Card(i)->preview->sprite, ArtSprite(config_.skins[i].preview)) << "each card shows its own skin";
    }

    ShowTab(ThemesPopup::BackdropsTab);
    // No backdrops were seeded, so only glacier is owned and the other three show what they cost.
    EXPECT_EQ(Shelf(), (std::vector<std::string>{"glacier:" + Loc::Get("selected"), "fjord:500", "tundra:800",
                                                 "polar_night:" + Loc::Short(1200)}));
    EXPECT_NE(Card(1)->preview->sprite, Card(2)->preview->sprite);
}

TEST_F(ThemesPopupTest, BuyingWithExactlyEnoughCoinsLeavesNothingAndReskinsTheGameAtOnce) {
    // The balance equals ember's price, the edge where a check for strictly more coins would
    // refuse the sale: 600 - 600 = 0.
    Seed(600);
    Open();
    int changes = 0;
    // The counter is declared before the subscription, so it outlives the listener that refers to
    // it.
    Subscription watch = Rimefold::Themes::Changed.Subscribe([&] { ++changes; });
    OpenThemes();
    ASSERT_TRUE(Tap(Card(1)->actionButton));
    // No time is run between the tap and these checks: the coins, the record and the current skin
    // must already agree.
    EXPECT_EQ(Wallet::Coins(), 0);
    EXPECT_EQ(Data().skin, "ember");
    EXPECT_EQ(Data().ownedSkins, (std::vector<std::string>{"frost", "ember"}));
    EXPECT_EQ(Rimefold::Themes::Skin()->id, "ember");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Count(Sfx::Unlock), 1);
    // A few frames catch the card while it is enlarged; the longer run below must bring it back to
    // exactly 1.
    Step(6);
    EXPECT_GT(Card(1)->GetNode()->LocalScale().x, 1.0f) << "the card punches";
    Run(0.5f);
    EXPECT_FLOAT_EQ(Card(1)->GetNode()->LocalScale().x, 1.0f);
    EXPECT_EQ(Shelf()[0], "frost:" + Loc::Get("select"));
    EXPECT_EQ(Shelf()[1], "ember:" + Loc::Get("selected"));

    // With the wallet at 0, any charge for selecting frost would fail or show. The change is still
    // announced, so the count goes to 2 while the unlock sound stays at 1.
    ASSERT_TRUE(Tap(Card(0)->actionButton));
    EXPECT_EQ(Data().skin, "frost") << "an owned theme is selected for nothing";
    EXPECT_EQ(Wallet::Coins(), 0);
    EXPECT_EQ(Count(Sfx::Unlock), 1);
    EXPECT_EQ(changes, 2);
}

TEST_F(ThemesPopupTest, APlayerShortOfCoinsIsLedToTheShopAndNothingIsSpent) {
    // One coin below tundra's 800, so the message must count 800 - 799 = 1 and use the singular
    // "coin".
    Seed(799);
    Open();
    int shops = 0;
    // A counter takes the place of the real shop, so the test sees the request alone.
    scene_.nav->openShop = [&shops] { ++shops; };
    OpenThemes();
    ShowTab(ThemesPopup::BackdropsTab);
    ASSERT_TRUE(Tap(Card(2)->actionButton));  // tundra, 800
    EXPECT_EQ(Count(Sfx::Error), 1);
    auto* confirm = Popup<ConfirmPopup>();
    ASSERT_TRUE(confirm->IsOpen());
    EXPECT_EQ(confirm->titleLabel->text, Loc::Get("not_enough_coins"));
    EXPECT_EQ(confirm->messageLabel->text, "You need 1 more coin. Visit the shop?");
    EXPECT_EQ(confirm->okLabel->text, Loc::Get("shop"));
    EXPECT_EQ(confirm->cancelLabel->text, Loc::Get("cancel"));
    Run(0.4f);
    ASSERT_TRUE(Tap(confirm->okButton));
    EXPECT_EQ(shops, 1);
    EXPECT_TRUE(Themes()->IsOpen()) << "the themes stay beneath the shop";
    // The refused purchase must leave no half-made change: coins, selection and ownership are all
    // as they were.
    EXPECT_EQ(Wallet::Coins(), 799);
    EXPECT_EQ(Data().backdrop, "glacier");
    EXPECT_EQ(Data().ownedBackdrops, std::vector<std::string>{"glacier"});
}

TEST_F(ThemesPopupTest, AFreeThemeReadsSelectAndJoinsTheListWithoutAPurchaseSound) {
    // Index 2 is tundra, normally 800. The price is changed before Open, so the popup is built
    // from the changed catalogue.
    config_.backdrops[2].price = 0;
    Seed(50);
    Open();
    OpenThemes();
    ShowTab(ThemesPopup::BackdropsTab);
    // A price of 0 reads as an invitation to select, though the backdrop is not owned yet; the tap
    // below is what records it as owned.
    EXPECT_EQ(Shelf()[2], "tundra:" + Loc::Get("select"));
    EXPECT_FALSE(Shown(Card(2)->coinIcon));
    ASSERT_TRUE(Tap(Card(2)->actionButton));
    EXPECT_EQ(Data().ownedBackdrops, (std::vector<std::string>{"glacier", "tundra"}));
    EXPECT_EQ(Data().backdrop, "tundra");
    EXPECT_EQ(Wallet::Coins(), 50);
    EXPECT_EQ(Count(Sfx::Unlock), 0);
}

TEST_F(ThemesPopupTest, ACatalogueLongerThanTheCardsShowsOnlyAsManyAndSkipsEmptyEntries) {
    // Four shipped skins plus three copies of ember, renamed extra4 to extra6, make more entries
    // than there are cards.
    config_.skins.resize(7);
    for (size_t i = 4; i < config_.skins.size(); ++i) {
        config_.skins[i] = config_.skins[1];
        config_.skins[i].id = "extra" + std::to_string(i);
    }
    config_.skins[1].id.clear();  // an empty entry is skipped, not shown
    Seed(0);
    Open();
    OpenThemes();
    std::vector<std::string> ids;
    for (const ThemeCard* card : Themes()->cards) {
        if (Shown(card->GetNode())) ids.push_back(card->Id());
    }
    // Seven entries less the emptied one leave six, and the first four fill the cards. The skipped
    // entry uses up no card, which is why extra4 still gets a place while extra5 and extra6 do
    // not.
    EXPECT_EQ(ids, (std::vector<std::string>{"frost", "moss", "aurora", "extra4"}));

    // The catalogue shrinks while the popup is open, so it is handed over again before the tab
    // switch refills the cards. Three cards filled by the skins tab must now hide.
    config_.backdrops.resize(1);
    GameConfig::Use(config_);
    ShowTab(ThemesPopup::BackdropsTab);
    EXPECT_EQ(Shelf(), std::vector<std::string>{"glacier:" + Loc::Get("selected")}) << "unused cards hide";
}

TEST_F(ThemesPopupTest, ReopeningAlwaysStartsOnTheBlockSkinTab) {
    Seed(0);
    Open();
    OpenThemes();
    // Leaving from the second tab matters: a popup that remembered its tab would fail the check
    // after reopening.
    ShowTab(ThemesPopup::BackdropsTab);
    Back();
    Run(0.4f);
    OpenThemes();
    EXPECT_EQ(Themes()->Tab(), ThemesPopup::SkinsTab);
    // The cards must be refilled with skins as well, not just the tab number reset.
    EXPECT_EQ(Shelf()[0], "frost:" + Loc::Get("selected"));
}

TEST_F(ThemesPopupTest, APurchaseSurvivesARestartWithItsCoins) {
    Seed(1000);
    Open();
    OpenThemes();
    ShowTab(ThemesPopup::BackdropsTab);
    ASSERT_TRUE(Tap(Card(1)->actionButton));  // fjord, 500
    Restart();                                // at once, before anything else could save
    // Coins, selection and ownership are read back after the restart: 1000 - 500 = 500. A save
    // holding only some of them would fail one of these checks.
    EXPECT_EQ(Wallet::Coins(), 500);
    EXPECT_EQ(Data().backdrop, "fjord");
    EXPECT_EQ(Data().ownedBackdrops, (std::vector<std::string>{"glacier", "fjord"}));
    EXPECT_EQ(Rimefold::Themes::Backdrop()->id, "fjord");
}

TEST_F(ThemesPopupTest, APurchaseIsTakenBackFromItsToastWithItsCoinsAndThePreviousTheme) {
    Seed(1000);
    Open();
    int changes = 0;
    Subscription watch = Rimefold::Themes::Changed.Subscribe([&] { ++changes; });
    OpenThemes();
    ASSERT_TRUE(Tap(Card(1)->actionButton));  // ember, 600
    Run(0.4f);
    ASSERT_TRUE(Toast().IsShowing());
    EXPECT_TRUE(Toast().HasAction());
    // The toast names the skin by its translated name, not by its id.
    EXPECT_EQ(Toast().label->text, Loc::Format("theme_bought_n", Loc::Get("skin_ember")));
    EXPECT_EQ(Toast().actionLabel->text, Loc::Get("undo"));
    EXPECT_EQ(Wallet::Coins(), 400);

    ASSERT_TRUE(Tap(Toast().actionButton));
    EXPECT_EQ(Wallet::Coins(), 1000);
    EXPECT_EQ(Data().skin, "frost");
    EXPECT_EQ(Data().ownedSkins, std::vector<std::string>{"frost"});
    EXPECT_EQ(Rimefold::Themes::Skin()->id, "frost");
    // One change for the purchase and one for taking it back.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Shelf()[1], "ember:600");
    // With its action gone the toast can refund nothing more. The result of the next tap is
    // ignored, since only the balance matters: a second refund would make it 1600.
    EXPECT_FALSE(Toast().HasAction());
    (void)Tap(Toast().actionButton);
    EXPECT_EQ(Wallet::Coins(), 1000) << "taken back once";
    Restart();  // at once: the refund and the theme reached the disk together
    EXPECT_EQ(Wallet::Coins(), 1000);
    EXPECT_EQ(Data().skin, "frost");
    EXPECT_EQ(Data().ownedSkins, std::vector<std::string>{"frost"});

    // A backdrop too; once the toast has gone the purchase stands.
    OpenThemes();
    // The undo and restart left 1000 coins, so fjord's 500 is taken from a full balance.
    ShowTab(ThemesPopup::BackdropsTab);
    ASSERT_TRUE(Tap(Card(1)->actionButton));  // fjord, 500
    // Half a second beyond the undo time, so the toast has had time to leave as well.
    Run(ThemesPopup::UndoSeconds + 0.5f);
    EXPECT_FALSE(Toast().IsShowing());
    EXPECT_FALSE(Tap(Toast().actionButton));
    EXPECT_EQ(Wallet::Coins(), 500);
    EXPECT_EQ(Data().backdrop, "fjord");
    EXPECT_EQ(Data().ownedBackdrops, (std::vector<std::string>{"glacier", "fjord"}));
}

}  // namespace
}  // namespace Rimefold
