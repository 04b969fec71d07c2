/*
 * Derives the current time, day numbers and the wait until midnight from the device clock and the
 * mark in the player record. UtcNow weighs the two and sets clockSetBack; the day functions reach
 * it through LocalNow, so asking for the day can also raise the mark.
 */
#include "data/game_clock.h"

#include "core/saturating.h"

#include "data/save_manager.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/ticks.h"

namespace Rimefold {
namespace {

using Core::SaturatingAdd;
using Core::SaturatingMul;
using Core::SaturatingSub;

bool clockSetBack = false;

// Floor division, so times before the year 1 still fall into the right day.
int64_t DayOf(int64_t localTicks) {
    int64_t day = localTicks / Ticks::PerDay;
    // Division rounds toward zero: -1 tick gives day 0 with remainder -1, which this turns into
    // day -1.
    if (localTicks % Ticks::PerDay < 0) day -= 1;
    return day;
}

int64_t LocalNow() {
    const int64_t utc = GameClock::UtcNow();
    return SaturatingAdd(utc, Clock::Current().LocalOffsetTicks(utc));
}

}  // namespace

int64_t GameClock::UtcNow() {
    int64_t now = Clock::Current().UtcNowTicks();
    PlayerData* data = SaveManager::Data();
    const int64_t highWater = data ? data->clockHighWater : 0;
    // The mark comes from the save: an edited one may sit at either end of the range.
    if (now < SaturatingSub(highWater, Tolerance)) {
        // Warns once per set-back, since the flag stays true until a reading passes the check
        // again.
        if (!clockSetBack) {
            Log::Warning("[GameClock] Device clock was set back by " + Ticks::FormatSpan(SaturatingSub(highWater, now)));
        }
        now = highWater;
        clockSetBack = true;
    } else {
        clockSetBack = false;
        // A device behind the mark but within Tolerance gets its own time back, and the mark stays
        // where it is.
        if (data && highWater < now) data->clockHighWater = now;
    }
    return now;
}

int64_t GameClock::Today() { return DayOf(LocalNow()); }

int64_t GameClock::UntilTomorrow() {
    const int64_t local = LocalNow();
    return SaturatingSub(SaturatingMul(SaturatingAdd(DayOf(local), int64_t{1}), Ticks::PerDay), local);
}

int64_t GameClock::DateOf(int64_t day) { return SaturatingMul(day, Ticks::PerDay); }

bool GameClock::IsNewDay(int64_t lastDay) {
    const int64_t today = Today();
    // Today has to run first: its call to UtcNow refreshes the flag read here.
    return lastDay < today && !clockSetBack;
}

bool GameClock::ClockSetBack() { return clockSetBack; }

void GameClock::Reset() { clockSetBack = false; }

}  // namespace Rimefold
