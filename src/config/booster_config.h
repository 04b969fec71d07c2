// BoosterConfig: price, pack size, start stock and unlock level of one booster.
#pragma once

#include <cstdint>

namespace Rimefold {

struct BoosterConfig {
    bool enabled = true;      // false removes the booster from the game
    int64_t price = 150;      // coins for one pack
    int32_t packSize = 3;     // boosters in one pack
    int32_t startCount = 2;   // boosters a new player starts with
    int32_t unlockLevel = 1;  // before this level the button shows a lock while the stock is empty
};

}  // namespace Rimefold
