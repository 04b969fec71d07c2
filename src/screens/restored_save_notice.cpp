/*
 * Chooses the words for a restored save's age, then puts them in a message with its coins and next
 * level.
 */
#include "screens/restored_save_notice.h"

#include "loc/loc.h"
#include "platform/ticks.h"

namespace Rimefold {
namespace {

// Division truncates toward zero, so a negative remainder needs one less: -1 tick gives day -1,
// not 0.
int64_t DayOf(int64_t localTicks) { return localTicks / Ticks::PerDay - (localTicks % Ticks::PerDay < 0 ? 1 : 0); }

}  // namespace

std::string RestoredSaveAge(int64_t savedAt, int64_t nowUtc, int64_t localOffset) {
    // A stored time after now (a clock moved back, or an edit) says nothing either.
    if (savedAt <= 0 || savedAt > nowUtc || nowUtc - savedAt > 3650 * Ticks::PerDay) {
        return Loc::Get("save_restored_earlier");
    }
    if (nowUtc - savedAt < Ticks::PerHour) return Loc::Get("save_restored_minutes");
    // Calendar days in local time, not spans of 24 hours: saved at 22:00 and read at 01:00 counts
    // as yesterday.
    const int64_t days = DayOf(nowUtc + localOffset) - DayOf(savedAt + localOffset);
    if (days <= 0) return Loc::Get("save_restored_today");
    if (days == 1) return Loc::Get("save_restored_yesterday");
    if (days < 7) return Loc::Get("save_restored_days");
    return Loc::Get("save_restored_weeks");
}

std::string RestoredSaveMessage(const PlayerData& restored, int64_t savedAt, int64_t nowUtc, int64_t localOffset) {
    return Loc::Format("save_restored_message", RestoredSaveAge(savedAt, nowUtc, localOffset),
                       Loc::Number(restored.coins), restored.NextLevel());
}

}  // namespace Rimefold
