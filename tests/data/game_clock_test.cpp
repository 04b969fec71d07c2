/*
 * Checks a clock that does not let the player gain days by moving the device time back. Each
 * reading is weighed against the highest time seen so far, which lives in the save record as
 * clockHighWater: later times raise it, small steps back are accepted, and larger ones make the
 * clock stand at the mark. Days are counted from the same reading, in local time. The tests move
 * the fixture's fake clock and look at the returned time, the mark and the warnings.
 */
#include "data/game_clock.h"

#include <algorithm>
#include <limits>

#include "save_fixture.h"

namespace Rimefold {
namespace {

// Loading comes after the base set-up and before each test, so that Data() has a record to work
// on. Warnings are cleared last, so tests count just their own.
class GameClockTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        SaveManager::Load();
        warnings_.clear();
    }
};

TEST_F(GameClockTest, ANewRecordTrustsAnyTimeAndKeepsItAsTheMark) {
    Data().clockHighWater = 0;
    EXPECT_EQ(GameClock::UtcNow(), clock_.utc);
    EXPECT_EQ(Data().clockHighWater, clock_.utc);
    EXPECT_FALSE(GameClock::ClockSetBack());
}

TEST_F(GameClockTest, SmallCorrectionsBackAreAccepted) {
    Data().clockHighWater = clock_.utc;
    const int64_t mark = clock_.utc;
    // Four minutes is within the tolerance and six, in the next test, is beyond it. The earlier
    // time is returned, but the mark is not lowered to it.
    clock_.utc -= 4 * Ticks::PerMinute;
    EXPECT_EQ(GameClock::UtcNow(), clock_.utc);
    EXPECT_EQ(Data().clockHighWater, mark);
    EXPECT_FALSE(GameClock::ClockSetBack());
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(GameClockTest, AClockSetBackStandsAtTheMarkAndWarnsOnce) {
    Data().clockHighWater = clock_.utc;
    const int64_t mark = clock_.utc;
    clock_.utc -= 6 * Ticks::PerMinute;
    EXPECT_EQ(GameClock::UtcNow(), mark);
    EXPECT_TRUE(GameClock::ClockSetBack());
    EXPECT_EQ(warnings_, std::vector<std::string>{"[GameClock] Device clock was set back by 00:06:00"});
    EXPECT_EQ(GameClock::UtcNow(), mark);
    EXPECT_EQ(warnings_.size(), 1u);
    // While the clock is behind, no day counts as new, not even against -1, the value a new record
    // holds for days.
    for (int64_t day : {int64_t{-1}, int64_t{0}, GameClock::Today() - 1}) EXPECT_FALSE(GameClock::IsNewDay(day)) << day;

    clock_.utc = mark + Ticks::PerSecond;  // caught up
    EXPECT_TRUE(GameClock::IsNewDay(-1));
    EXPECT_FALSE(GameClock::ClockSetBack());
    clock_.utc = mark - 10 * Ticks::PerMinute;  // a new episode warns again
    GameClock::UtcNow();
    EXPECT_EQ(warnings_.size(), 2u);
}

TEST_F(GameClockTest, TwoDaysForwardAndBackHoldsTheLaterDay) {
    Data().clockHighWater = 0;
    const int64_t today = GameClock::Today();
    clock_.utc += 2 * Ticks::PerDay;
    EXPECT_EQ(GameClock::Today(), today + 2);
    clock_.utc -= 2 * Ticks::PerDay;
    EXPECT_EQ(GameClock::Today(), today + 2);
    // Today is later than today + 1 here, yet the answer is false because the clock still stands
    // at the mark.
    EXPECT_FALSE(GameClock::IsNewDay(today + 1));
}

TEST_F(GameClockTest, DaysFollowLocalMidnight) {
    Data().clockHighWater = 0;
    clock_.offset = 3 * Ticks::PerHour;
    // 23:59:30 local time on some day d.
    const int64_t d = 738'900;
    // With an offset of three hours this is 20:59:30 UTC on day d, 30 seconds before local
    // midnight. The minute added below leads to 00:00:30 on day d + 1.
    clock_.utc = d * Ticks::PerDay + 23 * Ticks::PerHour + 59 * Ticks::PerMinute + 30 * Ticks::PerSecond - clock_.offset;
    EXPECT_EQ(GameClock::Today(), d);
    EXPECT_EQ(GameClock::UntilTomorrow(), 30 * Ticks::PerSecond);
    EXPECT_EQ(GameClock::DateOf(GameClock::Today()), d * Ticks::PerDay);
    EXPECT_TRUE(GameClock::IsNewDay(d - 1));
    EXPECT_FALSE(GameClock::IsNewDay(d));
    clock_.utc += Ticks::PerMinute;
    EXPECT_EQ(GameClock::Today(), d + 1);
    EXPECT_TRUE(GameClock::IsNewDay(d));
}

TEST_F(GameClockTest, TheMarkReachesStorageWithTheNextSave) {
    Data().clockHighWater = 0;
    SaveManager::Save();
    clock_.utc += Ticks::PerHour;
    GameClock::UtcNow();
    OpenStore();
    SaveManager::Load();
    // Reading the clock moved the mark in memory only, so reopening the store without a save
    // brings back the old 0.
    EXPECT_EQ(Data().clockHighWater, 0);
    GameClock::UtcNow();
    SaveManager::Save();
    OpenStore();
    SaveManager::Load();
    EXPECT_EQ(Data().clockHighWater, clock_.utc);
}

// A damaged record can hold an extreme mark. Plain int64_t arithmetic would overflow when the
// offset is added to the maximum or the minimum is subtracted from the current time, so results
// must stay at the ends of the range.
TEST_F(GameClockTest, MarksAtEitherEndOfTheRangeNeitherWrapNorCrash) {
    for (const int64_t mark : {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()}) {
        SCOPED_TRACE(mark);
        // Drops what the clock remembers from the round before.
        GameClock::Reset();
        Data().clockHighWater = mark;
        clock_.offset = Ticks::PerDay / 2;
        const int64_t now = GameClock::UtcNow();
        EXPECT_EQ(now, std::max(mark, clock_.utc));
        EXPECT_GE(GameClock::UntilTomorrow(), 0);
        EXPECT_FALSE(GameClock::IsNewDay(GameClock::Today()));
    }
    EXPECT_EQ(GameClock::DateOf(std::numeric_limits<int64_t>::max()), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(GameClock::DateOf(std::numeric_limits<int64_t>::min()), std::numeric_limits<int64_t>::min());
}

}  // namespace
}  // namespace Rimefold
