/*
 * Changes the balance and the pending coins in the loaded player record. A change follows one
 * order: check the record and the amount, alter the field, save, then raise CoinsChanged, so
 * listeners run after the save call and get the new balance. SetPending raises nothing, because
 * the balance stays as it was until ClaimPending moves the coins over.
 */
#include "data/wallet.h"

#include <string>

#include "core/saturating.h"
#include "data/save_manager.h"
#include "platform/log.h"

namespace Rimefold {

int64_t Wallet::Coins() {
    const PlayerData* data = SaveManager::Data();
    return data ? data->coins : 0;
}

void Wallet::Add(int64_t amount, std::string_view source) {
    PlayerData* data = SaveManager::Data();
    if (!data || amount < 1) return;
    Core::SaturatingIncrease(data->coins, amount);
    SaveManager::Save();
    Log::Info("[Wallet] +" + std::to_string(amount) + " coins (" + std::string(source) + ")");
    CoinsChanged.Raise(data->coins);
}

bool Wallet::TrySpend(int64_t amount, std::string_view reason) {
    // Tested before the record, so a free purchase succeeds even with no record loaded, and a
    // negative amount cannot raise the balance below.
    if (amount <= 0) return true;
    PlayerData* data = SaveManager::Data();
    if (!data || data->coins < amount) return false;
    data->coins -= amount;
    SaveManager::Save();
    Log::Info("[Wallet] -" + std::to_string(amount) + " coins (" + std::string(reason) + ")");
    CoinsChanged.Raise(data->coins);
    return true;
}

void Wallet::SetPending(int64_t coins, std::string_view source) {
    PlayerData* data = SaveManager::Data();
    if (!data || coins <= 0) return;
    Core::SaturatingIncrease(data->pendingCoins, coins);
    SaveManager::Save();
    Log::Info("[Wallet] pending +" + std::to_string(coins) + " coins (" + std::string(source) + ")");
}

int64_t Wallet::ClaimPending() {
    PlayerData* data = SaveManager::Data();
    if (!data || data->pendingCoins <= 0) return 0;
    const int64_t claimed = data->pendingCoins;
    // Zeroed before the save, so the saved record does not hold the same coins twice.
    data->pendingCoins = 0;
    Core::SaturatingIncrease(data->coins, claimed);
    SaveManager::Save();
    CoinsChanged.Raise(data->coins);
    return claimed;
}

void Wallet::Notify() { CoinsChanged.Raise(Coins()); }

}  // namespace Rimefold
