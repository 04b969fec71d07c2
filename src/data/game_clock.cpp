#include "data/game_clock.h"

#include "data/save_manager.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/ticks.h"

namespace Rimefold {
namespace {

bool clockSetBack = false;

// Floor division, so times before the year 1 still fall into the right day.
int64_t DayOf(int64_t localTicks) {
    int64_t day = localTicks / Ticks::PerDay;
    if (localTicks % Ticks::PerDay < 0) day -= 1;
    return day;
}

int64_t LocalNow() {
    const int64_t utc = GameClock::UtcNow();
    return utc + Clock::Current().LocalOffsetTicks(utc);
}

}  // namespace

int64_t GameClock::UtcNow() {
    int64_t now = Clock::Current().UtcNowTicks();
    PlayerData* data = SaveManager::Data();
    const int64_t highWater = data ? data->clockHighWater : 0;
    if (now < highWater - Tolerance) {
        if (!clockSetBack) Log::Warning("[GameClock] Device clock was set back by " + Ticks::FormatSpan(highWater - now));
        now = highWater;
        clockSetBack = true;
    } else {
        clockSetBack = false;
        if (data && highWater < now) data->clockHighWater = now;
    }
    return now;
}

int64_t GameClock::Today() { return DayOf(LocalNow()); }

int64_t GameClock::UntilTomorrow() {
    const int64_t local = LocalNow();
    return (DayOf(local) + 1) * Ticks::PerDay - local;
}

int64_t GameClock::DateOf(int64_t day) { return day * Ticks::PerDay; }

bool GameClock::IsNewDay(int64_t lastDay) {
    const int64_t today = Today();
    return lastDay < today && !clockSetBack;
}

bool GameClock::ClockSetBack() { return clockSetBack; }

void GameClock::Reset() { clockSetBack = false; }

}  // namespace Rimefold
