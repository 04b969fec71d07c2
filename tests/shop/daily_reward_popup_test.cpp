// The daily reward ladder as a player meets it: the home screen's button and
// badge, the seven cards, the claim through the reward popup, the countdown,
// and the calendar (consecutive days, a missed day, midnight, a clock set back).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "coin_loop_fixture.h"
#include "engine/group.h"
#include "screens/daily_reward_popup.h"
#include "screens/reward_popup.h"

namespace Rimefold {
namespace {

// Tests seed the day of the last claim (dailyDay) and the claimed days in a row (dailyRow), open
// the game on a clock set by hand and read the ladder off its cards. A claim has two steps: the
// ladder's button records the day and puts the amount in pendingCoins, then the reward popup's
// button moves it to the wallet. ClaimToday does both, so it needs the ladder open with a reward
// waiting, and OpenLadder must be called again to look at the result. Marks and Tomorrow boil the
// seven cards down to one value each.
class DailyRewardTest : public CoinLoopTest {
protected:
    DailyRewardPopup* Daily() const { return Popup<DailyRewardPopup>(); }
    RewardPopup* Reward() const { return Popup<RewardPopup>(); }

    // Opens the ladder with the home screen's button.
    void OpenLadder() {
        ASSERT_TRUE(Tap(Home()->dailyButton));
        Run(0.4f);
        ASSERT_TRUE(Daily()->IsOpen());
    }

    // Claims today's reward and collects it; returns the coins it paid.
    int64_t ClaimToday() {
        // Read before the first tap, so the difference covers everything the two taps pay. The
        // checks here are EXPECT because GoogleTest's ASSERT macros need a function that returns
        // void.
        const int64_t before = Wallet::Coins();
        EXPECT_TRUE(Tap(Daily()->claimButton));
        Run(0.4f);
        EXPECT_FALSE(Daily()->IsOpen());
        EXPECT_TRUE(Reward()->IsOpen());
        EXPECT_TRUE(Tap(Reward()->claimButton));
        Run(0.6f);
        EXPECT_FALSE(Reward()->IsOpen());
        return Wallet::Coins() - before;
    }

    // The one card marked as tomorrow's reward, or -1 when none is.
    int Tomorrow() const {
        // The index counts from 0, so day 2 is 1. The search goes on after a match in order to
        // report a second tag.
        int found = -1;
        for (size_t i = 0; i < Daily()->days.size(); ++i) {
            if (!Shown(Daily()->days[i].tomorrowTag)) continue;
            EXPECT_EQ(found, -1) << "a second tomorrow";
            found = static_cast<int>(i);
        }
        return found;
    }

    // Which cards show the tick and which the today frame, as "CC.T...." (C claimed, T today).
    std::string Marks() const {
        std::string marks;
        for (const DayCard& card : Daily()->days) {
            // A card with both marks becomes '!', which no test expects, so a day shown as claimed
            // and waiting at once fails the comparison.
            marks +=
                Shown(card.claimedMark) ? (Shown(card.todayFrame) ? '!' : 'C') : (Shown(card.todayFrame) ? 'T' : '.');
        }
        return marks;
    }
};

TEST_F(DailyRewardTest, FirstClaimPaysDayOneAndTheLadderThenCountsDown) {
    Seed(300);
    Open();
    EXPECT_FALSE(Daily()->IsOpen()) << "a player who has not finished a game is not greeted by it";
    EXPECT_TRUE(Shown(Home()->dailyBadge));
    OpenLadder();

    EXPECT_EQ(Marks(), "T......");
    EXPECT_TRUE(Shown(Daily()->claimButton->GetNode()));
    EXPECT_FALSE(Shown(Daily()->timerPanel));
    EXPECT_EQ(Daily()->claimLabel->text, Loc::Get("claim"));
    const std::vector<std::string> amounts = {"50", "75", "100", "125", "150", "200", "500"};
    for (size_t i = 0; i < amounts.size(); ++i) {
        EXPECT_EQ(Daily()->days[i].dayLabel->text, Loc::Format("day_n", static_cast<int>(i + 1)));
        EXPECT_EQ(Daily()->days[i].amountLabel->text, amounts[i]);
        // Only the card that can be claimed is fully opaque.
        EXPECT_FLOAT_EQ(Daily()->days[i].group->alpha, i == 0 ? 1.0f : 0.8f);
    }

    ASSERT_TRUE(Tap(Daily()->claimButton));
    EXPECT_EQ(Data().dailyRow, 1);
    EXPECT_EQ(Data().dailyDay, FirstDay);
    // The amount is only pending here; the wallet still holds 300 until the reward popup's button
    // is tapped, and reads 350 after that.
    EXPECT_EQ(Data().pendingCoins, 50);
    EXPECT_EQ(Reward()->titleLabel->text, Loc::Format("day_reward", 1));
    EXPECT_EQ(Reward()->coinsLabel->text, "+50");
    EXPECT_FALSE(Shown(Home()->dailyBadge)) << "the badge goes out with the claim";
    EXPECT_EQ(Count(Sfx::Reward), 1);
    Run(0.4f);
    ASSERT_TRUE(Tap(Reward()->claimButton));
    Run(0.6f);
    EXPECT_EQ(Wallet::Coins(), 350);
    EXPECT_EQ(Count(Sfx::Coins), 1);

    OpenLadder();
    EXPECT_EQ(Marks(), "C......");
    EXPECT_EQ(Tomorrow(), 1) << "day 2 says it is tomorrow's";
    EXPECT_FALSE(Shown(Daily()->claimButton->GetNode()));
    ASSERT_TRUE(Shown(Daily()->timerPanel));
    // The fixture sets the clock to 10:00:00 and running frames does not move it, so exactly 14
    // hours are left until midnight.
    EXPECT_EQ(Daily()->timerLabel->text, Loc::Format("next_reward_in", "14:00:00"));
    EXPECT_TRUE(Problems().empty()) << Problems().front();
}

TEST_F(DailyRewardTest, SevenDaysInARowPayTheLadderInOrderAndTheEighthStartsAgain) {
    Seed(0);
    Open();
    std::vector<int64_t> paid;
    for (int64_t day = 0; day < 8; ++day) {
        SetLocalTime(FirstDay + day, 12, 30, 0);
        // Moving the clock tells the home screen nothing; Refresh makes it work out the badge for
        // the new day.
        Home()->Refresh();
        ASSERT_TRUE(Shown(Home()->dailyBadge)) << "day " << day;
        OpenLadder();
        // The ladder wraps after seven days: day 3 gives "CCCT...", and day 7 gives "T......"
        // because 7 % 7 is 0.
        EXPECT_EQ(Marks(), std::string(static_cast<size_t>(day % 7), 'C') + "T" +
                               std::string(static_cast<size_t>(6 - day % 7), '.'))
            << "day " << day;
        EXPECT_EQ(Tomorrow(), -1) << "while today's waits";
        // The eighth day says a new week begins; the others say nothing.
        EXPECT_EQ(Shown(Daily()->restartLabel->GetNode()), day == 7) << "day " << day;
        if (day == 7) {
            EXPECT_EQ(Daily()->restartLabel->text, Loc::Get("daily_restart_week"));
        }
        paid.push_back(ClaimToday());
        OpenLadder();
        // After the seventh claim (day 6) the next card is 7 % 7 = 0, the first one again; after
        // the eighth it is 8 % 7 = 1.
        EXPECT_EQ(Tomorrow(), static_cast<int>((day + 1) % 7)) << "after day " << day + 1 << ", the ladder's next";
        EXPECT_FALSE(Shown(Daily()->restartLabel->GetNode())) << "claimed: nothing to explain";
        const Node* tomorrow = Daily()->days[static_cast<size_t>((day + 1) % 7)].dayLabel->GetNode();
        EXPECT_FALSE(Shown(tomorrow)) << "the tag stands in for the day's number";
        Back();
        Run(0.4f);
    }
    EXPECT_EQ(paid, (std::vector<int64_t>{50, 75, 100, 125, 150, 200, 500, 50}));
    // The eighth claim starts a new row, so the count goes back to 1 and does not grow to 8.
    EXPECT_EQ(Data().dailyRow, 1);
}

TEST_F(DailyRewardTest, AMissedDayStartsTheLadderAgainAtDayOne) {
    Seed(0, [](PlayerData& d) {
        // The day between this claim and today went unclaimed, and one such gap is enough to break
        // the row.
        d.dailyDay = FirstDay - 2;  // day 3 claimed the day before yesterday
        d.dailyRow = 3;
    });
    Open();
    OpenLadder();
    EXPECT_EQ(Marks(), "T......") << "no card stays claimed";
    ASSERT_TRUE(Shown(Daily()->restartLabel->GetNode())) << "the player is told why";
    EXPECT_EQ(Daily()->restartLabel->text, Loc::Get("daily_restart_missed"));
    EXPECT_EQ(ClaimToday(), 50);
    EXPECT_EQ(Data().dailyRow, 1);
}

TEST_F(DailyRewardTest, ADamagedLadderIsReadWithoutOverflowOrAFreeReward) {
    struct Case {
        int64_t day;
        int32_t row;
        bool available;
        const char* marks;
    };
    // A last claim in the far future counts as already claimed: nothing is offered, and its three
    // ticks stay. A row of 99 or -4 does not fit the ladder and starts it at day 1. INT64_MIN is
    // there because plain subtraction from today's day number would overflow.
    for (const Case c : {Case{INT64_MAX, 3, false, "CCC...."}, Case{FirstDay - 1, 99, true, "T......"},
                         Case{FirstDay - 1, -4, true, "T......"}, Case{INT64_MIN, 2, true, "T......"}}) {
        SCOPED_TRACE(std::to_string(c.day) + " " + std::to_string(c.row));
        Seed(0, [&](PlayerData& d) {
            d.dailyDay = c.day;
            d.dailyRow = c.row;
        });
        Open();
        EXPECT_EQ(DailyRewardPopup::Available(), c.available);
        OpenLadder();
        EXPECT_EQ(Marks(), c.marks);
        if (c.available) {
            EXPECT_EQ(ClaimToday(), 50);
        }
        harness_.Close();
    }
}

TEST_F(DailyRewardTest, TheCountdownReadsHoursMinutesAndSecondsToLocalMidnight) {
    struct Case {
        int hours, minutes, seconds;
        const char* left;
    };
    for (const Case c : {Case{16, 54, 51, "07:05:09"}, Case{0, 0, 0, "24:00:00"}, Case{23, 59, 59, "00:00:01"}}) {
        // The time left is written with the borrow already done: at 16:54:51 it is 23 - 16 = 7
        // hours, 59 - 54 = 5 minutes and 60 - 51 = 9 seconds. At 0:00:00 the parts 23 h, 59 min
        // and 60 s add up to a full 24 hours, which must not read as zero.
        EXPECT_EQ(DailyRewardPopup::Countdown((23 - c.hours) * Ticks::PerHour + (59 - c.minutes) * Ticks::PerMinute +
                                              (60 - c.seconds) * Ticks::PerSecond),
                  c.left);
    }
    Seed(0, [](PlayerData& d) {
        d.dailyDay = FirstDay;
        d.dailyRow = 4;
    });
    SetLocalTime(FirstDay, 16, 54, 51);
    Open();
    OpenLadder();
    EXPECT_EQ(Marks(), "CCCC...");
    EXPECT_EQ(Daily()->timerLabel->text, Loc::Format("next_reward_in", "07:05:09"));
    // Clock and frames move separately: this takes two seconds off the countdown, and the run that
    // follows is just long enough for the label to be written again.
    AdvanceClock(2);
    Run(1.1f);
    EXPECT_EQ(Daily()->timerLabel->text, Loc::Format("next_reward_in", "07:05:07")) << "it ticks once a second";

    // The language changes while the popup is open, so the label has to pick up the new wording at
    // its next tick. The expected text is worked out from the game clock at that moment, not from
    // a fixed time.
    for (const std::string_view language : Loc::GameLanguages) {
        Loc::SetLanguage(language, true);
        AdvanceClock(1);
        Run(1.05f);
        EXPECT_EQ(Daily()->timerLabel->text,
                  Loc::Format("next_reward_in", DailyRewardPopup::Countdown(GameClock::UntilTomorrow())))
            << language;
    }
}

TEST_F(DailyRewardTest, MidnightPassingWithThePopupOpenOffersTheNextDayWithinASecond) {
    Seed(0, [](PlayerData& d) {
        d.dailyDay = FirstDay;
        d.dailyRow = 2;
    });
    SetLocalTime(FirstDay, 23, 59, 58);
    Open();
    OpenLadder();
    EXPECT_EQ(Marks(), "CC.....");
    // Three seconds after 23:59:58 it is 00:00:01 of the next day. The popup is not reopened, so
    // its own update has to notice the change.
    AdvanceClock(3);
    Run(1.05f);
    EXPECT_EQ(Marks(), "CCT....");
    EXPECT_TRUE(Shown(Daily()->claimButton->GetNode()));
    EXPECT_FALSE(Shown(Daily()->timerPanel));
    EXPECT_EQ(ClaimToday(), 100);
}

TEST_F(DailyRewardTest, ALadderOfFiveAmountsPaysNothingOnDaysSixAndSeven) {
    // This has to come before Seed and Open, which hand the configuration to the game.
    config_.dailyRewards = {10, 20, 30, 40, 50};
    Seed(0, [](PlayerData& d) {
        d.dailyDay = FirstDay - 1;
        d.dailyRow = 5;
    });
    Open();
    OpenLadder();
    EXPECT_EQ(Daily()->days[5].amountLabel->text, "0");
    EXPECT_EQ(Daily()->days[6].amountLabel->text, "0");
    // Five days in a row make day 6 the waiting one, and it has no amount. The claim pays 0 but is
    // still recorded, so the row can go on to day 7.
    EXPECT_EQ(ClaimToday(), 0);
    EXPECT_EQ(Data().dailyRow, 6);
    EXPECT_EQ(Data().dailyDay, FirstDay);
}

TEST_F(DailyRewardTest, AClockSetBackGivesNothingUntilItCatchesUp) {
    Seed(0);
    Open();
    OpenLadder();
    EXPECT_EQ(ClaimToday(), 50);
    // Back by two days: a "new day" on the device, but not on the game's clock.
    AdvanceClock(-2 * 24 * 3600);
    Home()->Refresh();
    EXPECT_FALSE(Shown(Home()->dailyBadge));
    OpenLadder();
    EXPECT_FALSE(Shown(Daily()->claimButton->GetNode()));
    EXPECT_TRUE(Shown(Daily()->timerPanel));
    // Tap refuses because the button is hidden, so Claim is called directly below to check that
    // the popup itself turns the claim down.
    EXPECT_FALSE(Tap(Daily()->claimButton));
    Daily()->Claim();
    EXPECT_EQ(Data().pendingCoins, 0) << "a claim from code is refused too";
    Back();
    Run(0.4f);

    // Forward again, past the mark and into the next day: day 2 waits.
    SetLocalTime(FirstDay + 1, 8, 0, 0);
    Home()->Refresh();
    EXPECT_TRUE(Shown(Home()->dailyBadge));
    OpenLadder();
    // 75 is the amount of day 2, so setting the clock back did not break the row.
    EXPECT_EQ(ClaimToday(), 75);
}

TEST_F(DailyRewardTest, TheLadderOpensByItselfOnlyAfterPendingCoinsAndForAPlayerWhoHasPlayed) {
    Seed(0, [](PlayerData& d) {
        // Finished games are what lets the ladder open by itself; a new player, as in the first
        // test, has to tap the button.
        d.classicGames = 3;
        d.pendingCoins = 40;
    });
    Open();
    EXPECT_TRUE(Reward()->IsOpen()) << "pending coins come first";
    EXPECT_FALSE(Daily()->IsOpen());
    ASSERT_TRUE(Tap(Reward()->claimButton));
    Run(0.6f);
    EXPECT_EQ(Wallet::Coins(), 40);

    // OnShow is called directly in place of a trip to another screen. With no coins pending any
    // more, today's unclaimed ladder may open.
    Home()->OnShow();  // the next return to the home screen
    Run(0.4f);
    EXPECT_TRUE(Daily()->IsOpen());
}

TEST_F(DailyRewardTest, AClaimCutShortByTheProgramClosingIsPaidOnceOnTheNextStart) {
    Seed(100, [](PlayerData& d) {
        d.dailyDay = FirstDay - 1;
        d.dailyRow = 1;
    });
    Open();
    OpenLadder();
    ASSERT_TRUE(Tap(Daily()->claimButton));
    Run(0.4f);
    ASSERT_TRUE(Reward()->IsOpen());
    // The claim is already in the saved record, both its day and its 75 coins, so closing here
    // loses only the popup.
    Restart();  // before the coins were collected

    EXPECT_FALSE(DailyRewardPopup::Available()) << "the day counts as claimed";
    ASSERT_TRUE(Reward()->IsOpen()) << "and its coins wait on the home screen";
    EXPECT_EQ(Reward()->titleLabel->text, Loc::Get("welcome_back"));
    EXPECT_EQ(Reward()->coinsLabel->text, "+75");
    ASSERT_TRUE(Tap(Reward()->claimButton));
    Run(0.6f);
    EXPECT_EQ(Wallet::Coins(), 175);
    // The second restart shows that collecting cleared the pending coins: otherwise the popup
    // would return and 75 could be paid again on top of 175.
    Restart();
    EXPECT_EQ(Wallet::Coins(), 175);
    EXPECT_FALSE(Reward()->IsOpen());
    EXPECT_FALSE(Daily()->IsOpen());
}

}  // namespace
}  // namespace Rimefold
