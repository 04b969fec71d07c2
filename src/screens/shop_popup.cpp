#include "screens/shop_popup.h"

#include <algorithm>

#include "ads/ads_manager.h"
#include "config/game_config.h"
#include "data/game_clock.h"
#include "data/player_data.h"
#include "data/save_manager.h"
#include "data/wallet.h"
#include "loc/loc.h"
#include "screens/product_card.h"
#include "screens/reward_popup.h"
#include "ui/ui_manager.h"

namespace Rimefold {

int32_t ShopPopup::FreeLeft() {
    const int32_t perDay = GameConfig::I().freeCoinsAdsPerDay;
    const PlayerData* data = SaveManager::Data();
    if (data == nullptr || GameClock::IsNewDay(data->freeCoinsDay)) return perDay;
    // A stored count beyond the allowance (or below 0) must not widen it.
    return std::max(0, perDay - std::max(0, data->freeCoinsUsed));
}

void ShopPopup::OnCreate() {
    UIPopup::OnCreate();
    if (freeCoinsCard != nullptr) {
        cardClicked_ = freeCoinsCard->Clicked.Subscribe([this](ProductCard&) { WatchForCoins(); });
    }
}

void ShopPopup::OnEnable() { adsChanged_ = AdsManager::Changed.Subscribe([this] { Refresh(); }); }

void ShopPopup::OnDisable() { adsChanged_.Reset(); }

void ShopPopup::OnOpen() { Refresh(); }

void ShopPopup::Refresh() {
    if (!IsOpen() || freeCoinsCard == nullptr) return;
    freeCoinsCard->BindFreeCoins(GameConfig::I().freeCoinsAmount, FreeLeft(), coinIcon);
}

void ShopPopup::WatchForCoins() {
    AdsManager* ads = AdsManager::Instance();
    if (FreeLeft() <= 0 || ads == nullptr) return;
    ads->ShowRewarded([this](bool earned) {
        PlayerData* data = SaveManager::Data();
        if (!earned || data == nullptr) return;
        // Counted on the day the ad ends: one watched just after midnight is the new day's first.
        if (GameClock::IsNewDay(data->freeCoinsDay)) {
            data->freeCoinsDay = GameClock::Today();
            data->freeCoinsUsed = 1;
        } else {
            data->freeCoinsUsed = std::max(0, data->freeCoinsUsed) + 1;
        }
        const int64_t coins = GameConfig::I().freeCoinsAmount;
        // The count and the coins reach the disk in one write.
        if (coins > 0) {
            Wallet::SetPending(coins, "reward");
        } else {
            SaveManager::Save();
        }
        if (UIManager* ui = UIManager::Instance()) {
            if (auto* reward = ui->Get<RewardPopup>()) reward->ShowPending(Loc::Get("free_coins"));
        }
        Refresh();
    });
}

}  // namespace Rimefold
