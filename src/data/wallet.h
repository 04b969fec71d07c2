// Wallet: the one place that changes the player's coins. Every change is saved
// at once and the balance announced through CoinsChanged. Works on
// SaveManager::Data(), looked up afresh on every call; before the first Load
// every operation does nothing. Main thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/event.h"

namespace Rimefold {

class Wallet {
public:
    // Raised with the new balance.
    static inline Event<int64_t> CoinsChanged;

    static int64_t Coins();
    // Adds amount (1 or more) to the balance; source appears in the log only.
    static void Add(int64_t amount, std::string_view source);
    // Takes amount from the balance; false when it is short, and then nothing changes.
    // An amount of 0 or less costs nothing and succeeds.
    static bool TrySpend(int64_t amount, std::string_view reason);
    // Puts earned coins aside until the player collects them with ClaimPending.
    static void SetPending(int64_t coins, std::string_view source);
    // Moves the pending coins to the balance; returns how many (0 when none).
    static int64_t ClaimPending();
    static void Notify();
};

}  // namespace Rimefold
