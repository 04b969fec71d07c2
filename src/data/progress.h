// Progress: the one place that changes the booster stock and the stars of won
// levels. Every change is saved at once and announced through Changed. Works on
// SaveManager::Data(), looked up afresh on every call; before the first Load
// every operation does nothing. Main thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "config/booster.h"
#include "platform/event.h"

namespace Rimefold {

class Progress {
public:
    static inline Event<> Changed;

    static int Count(Booster b);
    // Adds count (1 or more) boosters; source appears in the log only.
    static void AddBoosters(Booster b, int count, std::string_view source);
    // Buys count (1 or more) boosters for price coins: the stock and the balance change in
    // one save. False, and nothing changes, when the player has fewer coins.
    static bool BuyBoosters(Booster b, int count, int64_t price);
    // Takes one booster; false when the stock is empty.
    static bool UseBooster(Booster b);
    // Enabled, and the player has reached its unlock level, owns some or has used one.
    static bool BoosterUnlocked(Booster b);
    // Records a win with 1 to 3 stars (clamped). Levels are won in order: a level
    // beyond the next one changes nothing and returns false. Returns true on a first win;
    // a replay keeps the better star count.
    static bool RecordWin(int level, int stars);
    static void Notify();
};

}  // namespace Rimefold
