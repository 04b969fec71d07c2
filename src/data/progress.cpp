/*
 * Keeps the booster stock and the level stars inside the record that SaveManager holds. A change
 * is checked first, made in memory, saved, and only then announced through Changed, so listeners
 * find the new values in place. With no record loaded, counts read as 0 and changes are refused.
 */
#include "data/progress.h"

#include <algorithm>
#include <string>

#include "config/game_config.h"
#include "core/saturating.h"
#include "data/save_manager.h"
#include "data/wallet.h"
#include "platform/log.h"

namespace Rimefold {
namespace {

// Booster values outside the enumeration are refused rather than read out of bounds.
int32_t* Stock(PlayerData* data, Booster b) {
    // A negative value becomes a huge index in this cast, so the single upper bound test covers
    // both ends.
    const auto index = static_cast<size_t>(b);
    if (!data || index >= data->boosters.size()) return nullptr;
    return &data->boosters[index];
}

int32_t* Used(PlayerData* data, Booster b) {
    const auto index = static_cast<size_t>(b);
    if (!data || index >= data->boostersUsed.size()) return nullptr;
    return &data->boostersUsed[index];
}

}  // namespace

int Progress::Count(Booster b) {
    const int32_t* stock = Stock(SaveManager::Data(), b);
    return stock ? *stock : 0;
}

void Progress::AddBoosters(Booster b, int count, std::string_view source) {
    int32_t* stock = Stock(SaveManager::Data(), b);
    if (!stock || count <= 0) return;
    Core::SaturatingIncrease(*stock, count);
    SaveManager::Save();
    Log::Info("[Progress] +" + std::to_string(count) + " " + std::string(BoosterName(b)) + " (" +
              std::string(source) + ")");
    Changed.Raise();
}

bool Progress::BuyBoosters(Booster b, int count, int64_t price) {
    int32_t* stock = Stock(SaveManager::Data(), b);
    if (!stock || count <= 0 || Wallet::Coins() < price) return false;
    // The pack joins the stock before the spend's save, so both reach the disk together.
    Core::SaturatingIncrease(*stock, count);
    // A price of zero or less makes no spend that would save the record, so the other branch saves
    // the stock itself.
    if (price > 0) {
        Wallet::TrySpend(price, "booster " + std::string(BoosterName(b)));
    } else {
        SaveManager::Save();
    }
    Log::Info("[Progress] +" + std::to_string(count) + " " + std::string(BoosterName(b)) + " (coins)");
    Changed.Raise();
    return true;
}

bool Progress::UseBooster(Booster b) {
    int32_t* stock = Stock(SaveManager::Data(), b);
    if (!stock || *stock < 1) return false;
    *stock -= 1;
    // Counted before the save so the smaller stock and the use are stored together;
    // BoosterUnlocked relies on this count once the stock is 0.
    if (int32_t* used = Used(SaveManager::Data(), b)) Core::SaturatingIncrease(*used, 1);
    SaveManager::Save();
    Changed.Raise();
    return true;
}

bool Progress::BoosterUnlocked(Booster b) {
    if (!GameConfig::I().BoosterFor(b).enabled) return false;
    const PlayerData* data = SaveManager::Data();
    const int nextLevel = data ? data->NextLevel() : 1;
    // One the player has had stays theirs: using the last one never locks it again.
    const int32_t* used = Used(SaveManager::Data(), b);
    // With an unlock level of 5 and two levels won, the next level is 3, yet one booster in stock
    // or one past use is enough.
    return nextLevel >= GameConfig::I().BoosterFor(b).unlockLevel || Count(b) > 0 || (used != nullptr && *used > 0);
}

bool Progress::RecordWin(int level, int stars) {
    PlayerData* data = SaveManager::Data();
    if (!data) return false;
    stars = std::clamp(stars, 1, 3);
    const int won = static_cast<int>(data->stars.size());
    const bool firstWin = level > won;
    if (firstWin) {
        // Entry i belongs to level i + 1, so wins must arrive without gaps: after three wins level
        // 4 is appended, level 5 is refused, and level 2 is a replay that can only raise entry 1.
        if (level != won + 1) return false;
        data->stars.push_back(stars);
        Core::SaturatingIncrease(data->levelsWon, 1);
    } else {
        // Level 0 or below is no level: nothing to record.
        if (level < 1) return false;
        int32_t& best = data->stars[static_cast<size_t>(level - 1)];
        best = std::max(best, stars);
    }
    SaveManager::Save();
    Changed.Raise();
    return firstWin;
}

void Progress::Notify() { Changed.Raise(); }

}  // namespace Rimefold
