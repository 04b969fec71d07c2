/*
 * Checks that Wallet and Progress change the player record held by SaveManager, write it to disk,
 * and log and announce what they did. The tests start from a loaded new player with 300 coins and
 * boosters 3, 2 and 2. Subscriptions collect the events, and SavedSinceLastLook compares the
 * stored text with the one seen before. Several tests set fields through Data() first, which
 * neither saves nor announces anything, so the effects they observe come from the calls that
 * follow.
 */
#include <limits>

#include "data/progress.h"
#include "data/wallet.h"
#include "save_fixture.h"

namespace Rimefold {
namespace {

class WalletProgressTest : public SaveFixture {
protected:
    // The base comes first, because Load needs its store, clock and configuration. The stored text
    // is noted and the log cleared after Load, so the new player's first save does not count as an
    // effect of the test.
    void SetUp() override {
        SaveFixture::SetUp();
        SaveManager::Load();
        saved_ = store_->GetString(SaveManager::Key);
        lines_.clear();
        coinsSub_ = Wallet::CoinsChanged.Subscribe([this](int64_t coins) { coinEvents_.push_back(coins); });
        progressSub_ = Progress::Changed.Subscribe([this] { ++progressEvents_; });
    }
    // True when the record was saved since the last call.
    bool SavedSinceLastLook() {
        // Looking also moves the baseline, so a second call in a row returns false. A save that
        // wrote the very same text would go unseen, which is why the tests change the record
        // before they look.
        const std::string now = OnDisk(SaveManager::Key);
        const bool changed = now != saved_;
        saved_ = now;
        return changed;
    }

    std::string saved_;
    std::vector<int64_t> coinEvents_;
    int progressEvents_ = 0;
    // Declared after the list and the counter that the handlers write to, so the subscriptions are
    // destroyed before them.
    Subscription coinsSub_;
    Subscription progressSub_;
};

TEST_F(WalletProgressTest, AddAndTrySpendSaveLogAndAnnounce) {
    Wallet::Add(50, "test");
    EXPECT_EQ(Wallet::Coins(), 350);
    EXPECT_TRUE(SavedSinceLastLook());
    EXPECT_TRUE(Wallet::TrySpend(120, "booster Turn"));
    EXPECT_EQ(Wallet::Coins(), 230);
    EXPECT_TRUE(SavedSinceLastLook());
    EXPECT_EQ(lines_, (std::vector<std::string>{"[Wallet] +50 coins (test)", "[Wallet] -120 coins (booster Turn)"}));
    // The event carries the new balance and not the change: 300 + 50 = 350, then 350 - 120 = 230.
    EXPECT_EQ(coinEvents_, (std::vector<int64_t>{350, 230}));
}

TEST_F(WalletProgressTest, RefusedOrEmptyCoinOperationsTouchNothing) {
    Wallet::Add(0, "none");
    Wallet::Add(-3, "none");
    // A price of zero or less counts as paid and takes nothing, so the -5 does not add coins. One
    // coin more than the balance of 300 is refused.
    EXPECT_TRUE(Wallet::TrySpend(0, "free"));
    EXPECT_TRUE(Wallet::TrySpend(-5, "free"));
    EXPECT_FALSE(Wallet::TrySpend(301, "too much"));
    Wallet::SetPending(0, "none");
    EXPECT_EQ(Wallet::ClaimPending(), 0);
    EXPECT_EQ(Wallet::Coins(), 300);
    EXPECT_TRUE(lines_.empty());
    EXPECT_TRUE(coinEvents_.empty());
    EXPECT_FALSE(SavedSinceLastLook());
}

// Setting pending coins saves and logs but raises no coin event, since the balance has not moved.
// Claiming does the reverse with the log: it saves and announces 320 without a new line. A second
// claim finds 0 and stays silent.
TEST_F(WalletProgressTest, PendingCoinsReachTheBalanceOnlyWhenClaimed) {
    Wallet::SetPending(20, "level 3");
    EXPECT_EQ(Data().pendingCoins, 20);
    EXPECT_EQ(Wallet::Coins(), 300);
    EXPECT_EQ(lines_, std::vector<std::string>{"[Wallet] pending +20 coins (level 3)"});
    EXPECT_TRUE(coinEvents_.empty());
    EXPECT_TRUE(SavedSinceLastLook());

    EXPECT_EQ(Wallet::ClaimPending(), 20);
    EXPECT_EQ(Wallet::Coins(), 320);
    EXPECT_EQ(Data().pendingCoins, 0);
    EXPECT_EQ(coinEvents_, std::vector<int64_t>{320});
    EXPECT_EQ(lines_.size(), 1u);
    EXPECT_TRUE(SavedSinceLastLook());

    EXPECT_EQ(Wallet::ClaimPending(), 0);
    EXPECT_EQ(coinEvents_.size(), 1u);
}

TEST_F(WalletProgressTest, BoostersAreAddedAndUsedWithTheirNamesInTheLog) {
    Progress::AddBoosters(Booster::Turn, 3, "coins");
    EXPECT_EQ(Progress::Count(Booster::Turn), 6);
    EXPECT_EQ(lines_, std::vector<std::string>{"[Progress] +3 Turn (coins)"});
    EXPECT_EQ(progressEvents_, 1);
    EXPECT_TRUE(SavedSinceLastLook());

    Progress::AddBoosters(Booster::Pick, 0, "nothing");
    EXPECT_EQ(progressEvents_, 1);

    // A new player has two of these, so the third use is refused. The two that succeed raise the
    // event count from 1 to 3 and add nothing to the log.
    EXPECT_TRUE(Progress::UseBooster(Booster::Refresh));
    EXPECT_TRUE(Progress::UseBooster(Booster::Refresh));
    EXPECT_FALSE(Progress::UseBooster(Booster::Refresh));
    EXPECT_EQ(Progress::Count(Booster::Refresh), 0);
    EXPECT_EQ(progressEvents_, 3);
    EXPECT_EQ(lines_.size(), 1u);
    // Outside the three boosters there is no count to take from, so the value has to be refused
    // before it is used as an index.
    EXPECT_FALSE(Progress::UseBooster(static_cast<Booster>(5)));
}

TEST_F(WalletProgressTest, BoughtBoostersAndTheirPriceReachTheDiskInOneSave) {
    EXPECT_FALSE(Progress::BuyBoosters(Booster::Turn, 3, 301));  // short of coins: nothing changes
    EXPECT_EQ(Progress::Count(Booster::Turn), 3);
    EXPECT_EQ(Wallet::Coins(), 300);
    EXPECT_FALSE(SavedSinceLastLook());
    EXPECT_EQ(progressEvents_, 0);

    // The price and the pack go into the same stored text, so a restart cannot find the coins gone
    // without the boosters. The coins are logged first, and one progress event covers the
    // purchase.
    EXPECT_TRUE(Progress::BuyBoosters(Booster::Turn, 3, 120));
    EXPECT_EQ(Progress::Count(Booster::Turn), 6);
    EXPECT_EQ(Wallet::Coins(), 180);
    EXPECT_TRUE(SavedSinceLastLook());
    EXPECT_EQ(lines_, (std::vector<std::string>{"[Wallet] -120 coins (booster Turn)", "[Progress] +3 Turn (coins)"}));
    EXPECT_EQ(progressEvents_, 1);
    SaveManager::Load();  // what a restart reads: both changes
    EXPECT_EQ(Progress::Count(Booster::Turn), 6);
    EXPECT_EQ(Wallet::Coins(), 180);

    EXPECT_TRUE(Progress::BuyBoosters(Booster::Pick, 2, 0));  // a free pack still saves
    EXPECT_TRUE(SavedSinceLastLook());
    EXPECT_FALSE(Progress::BuyBoosters(static_cast<Booster>(5), 1, 0));
}

TEST_F(WalletProgressTest, WinsAreRecordedInOrderAndReplaysKeepTheBest) {
    Data().stars.clear();
    // A first win with 0 stars is stored as 1, the lowest value a won level can have.
    EXPECT_TRUE(Progress::RecordWin(1, 0));
    EXPECT_EQ(Data().stars, std::vector<int32_t>{1});
    EXPECT_EQ(Data().levelsWon, 1);

    Data().stars = {3};
    // Called for its side effect: it takes in the save made by the first win, so the refused calls
    // below are measured from here.
    SavedSinceLastLook();
    progressEvents_ = 0;
    // With one level won only level 2 can be added; level 3 would leave a hole in the list, whose
    // positions stand for levels.
    EXPECT_FALSE(Progress::RecordWin(3, 2));  // a gap is never recorded
    EXPECT_FALSE(Progress::RecordWin(0, 2));
    EXPECT_FALSE(Progress::RecordWin(-4, 2));
    EXPECT_EQ(progressEvents_, 0);
    EXPECT_FALSE(SavedSinceLastLook());

    // False does not mean refused here: RecordWin returns true for a level won for the first time.
    EXPECT_FALSE(Progress::RecordWin(1, 2));  // a replay: saved and announced, the 3 kept
    EXPECT_EQ(Data().stars, std::vector<int32_t>{3});
    EXPECT_EQ(progressEvents_, 1);
    EXPECT_TRUE(SavedSinceLastLook());

    // Five stars are cut to 3. The count of levels won goes from 1 to 2, so the replay in between
    // was not counted.
    EXPECT_TRUE(Progress::RecordWin(2, 5));
    EXPECT_EQ(Data().stars, (std::vector<int32_t>{3, 3}));
    EXPECT_EQ(Data().levelsWon, 2);
}

TEST_F(WalletProgressTest, BoosterUnlocksByLevelOrByStockUnlessDisabled) {
    Data().boosters = {0, 0, 0};
    // Three wins leave the booster locked and the fourth opens it, which puts the limit at level
    // 5.
    Data().stars = {1, 1, 1};  // next level 4
    EXPECT_FALSE(Progress::BoosterUnlocked(Booster::Turn));
    Data().stars.push_back(1);  // next level 5
    EXPECT_TRUE(Progress::BoosterUnlocked(Booster::Turn));
    Data().stars.clear();
    // With no wins at all, a single booster in stock is enough. After it is used up, the count of
    // used ones keeps it unlocked.
    Data().boosters[0] = 1;
    EXPECT_TRUE(Progress::BoosterUnlocked(Booster::Turn));
    // The last one used leaves it unlocked: the player knows it and may get more.
    ASSERT_TRUE(Progress::UseBooster(Booster::Turn));
    EXPECT_EQ(Data().boostersUsed[0], 1);
    EXPECT_TRUE(Progress::BoosterUnlocked(Booster::Turn));
    EXPECT_FALSE(Progress::BoosterUnlocked(Booster::Pick)) << "never had";

    GameConfig config = GameConfig::I();
    config.turn.enabled = false;
    GameConfig::Use(std::move(config));
    // Thirty wins and an earlier use would both unlock it, but the disabled setting outweighs
    // them.
    Data().stars.assign(30, 3);
    EXPECT_FALSE(Progress::BoosterUnlocked(Booster::Turn));
}

TEST_F(WalletProgressTest, BalancesAndCountersFromAnEditedSaveStopAtTheirLimit) {
    constexpr int64_t MaxCoins = std::numeric_limits<int64_t>::max();
    constexpr int32_t MaxCount = std::numeric_limits<int32_t>::max();
    // Ten below the limit, so adding 50 would overflow by 40. Signed overflow is undefined in C++,
    // so the sum has to be limited before it is made.
    Data().coins = MaxCoins - 10;
    Wallet::Add(50, "test");
    EXPECT_EQ(Wallet::Coins(), MaxCoins);
    // SetPending adds to what is already waiting, so 20 more on top of this value must stop at the
    // limit too.
    Data().pendingCoins = MaxCoins - 1;
    Wallet::SetPending(20, "reward");
    EXPECT_EQ(Data().pendingCoins, MaxCoins);
    // The whole pending amount is returned as claimed, although the balance is already full and
    // cannot grow.
    EXPECT_EQ(Wallet::ClaimPending(), MaxCoins);
    EXPECT_EQ(Wallet::Coins(), MaxCoins);
    EXPECT_EQ(coinEvents_.back(), MaxCoins);

    Data().boosters[0] = MaxCount - 1;
    Progress::AddBoosters(Booster::Turn, 3, "coins");
    EXPECT_EQ(Progress::Count(Booster::Turn), MaxCount);
    Data().stars.clear();
    Data().levelsWon = MaxCount;
    // The win is still recorded and reported as new when the counter has no room left; only the
    // counter stands still.
    EXPECT_TRUE(Progress::RecordWin(1, 3));
    EXPECT_EQ(Data().levelsWon, MaxCount);
}

}  // namespace
}  // namespace Rimefold
