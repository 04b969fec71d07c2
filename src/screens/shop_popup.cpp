/*
 * Sells booster packs for coins and gives free coins for rewarded ads, up to a daily number.
 * Refresh fills the cards from the configuration and the player record; it runs on opening, when
 * the ads change, and after a purchase or a reward. A card only reports its press: BuyPack and
 * WatchForCoins check the conditions again before they act.
 */
#include "screens/shop_popup.h"

#include <algorithm>
#include <limits>
#include <string>

#include "ads/ads_manager.h"
#include "audio/audio_manager.h"
#include "config/booster_config.h"
#include "config/game_config.h"
#include "data/game_clock.h"
#include "data/player_data.h"
#include "data/progress.h"
#include "data/save_manager.h"
#include "data/wallet.h"
#include "engine/node.h"
#include "loc/loc.h"
#include "platform/log.h"
#include "screens/booster_popup.h"
#include "screens/product_card.h"
#include "screens/reward_popup.h"
#include "ui/tween_ext.h"
#include "ui/ui_manager.h"

namespace Rimefold {

// With 5 ads a day and 2 used, 3 are left; with 7 used, 0. On a new day the stored count is
// ignored and all 5 are back, though the record itself changes only when an ad is earned.
int32_t ShopPopup::FreeLeft() {
    const int32_t perDay = std::max(0, GameConfig::I().freeCoinsAdsPerDay);
    const PlayerData* data = SaveManager::Data();
    if (data == nullptr || GameClock::IsNewDay(data->freeCoinsDay)) return perDay;
    // A stored count below 0 must not widen the allowance.
    return std::max(0, perDay - std::max(0, data->freeCoinsUsed));
}

void ShopPopup::OnCreate() {
    UIPopup::OnCreate();
    if (freeCoinsCard != nullptr) {
        cardClicked_ = freeCoinsCard->Clicked.Subscribe([this](ProductCard&) { WatchForCoins(); });
    }
    for (int i = 0; i < BoosterCount; ++i) {
        ProductCard* card = packCards[static_cast<size_t>(i)];
        // Copied into the handler by value, so each card keeps its own booster after the loop
        // moves on.
        const auto b = static_cast<Booster>(i);
        if (card != nullptr) packClicked_[static_cast<size_t>(i)] = card->Clicked.Subscribe([this, b](ProductCard&) { BuyPack(b); });
    }
}

void ShopPopup::OnEnable() { adsChanged_ = AdsManager::Changed.Subscribe([this] { Refresh(); }); }

void ShopPopup::OnDisable() { adsChanged_.Reset(); }

void ShopPopup::OnOpen() { Refresh(); }

void ShopPopup::Refresh() {
    // Ad changes and late ad answers can come while the popup is closed. OnOpen relies on IsOpen
    // already being true here.
    if (!IsOpen()) return;
    const GameConfig& config = GameConfig::I();
    if (freeCoinsCard != nullptr) freeCoinsCard->BindFreeCoins(config.freeCoinsAmount, FreeLeft(), coinIcon);
    for (int i = 0; i < BoosterCount; ++i) {
        ProductCard* card = packCards[static_cast<size_t>(i)];
        if (card == nullptr) continue;
        const auto b = static_cast<Booster>(i);
        const BoosterConfig& pack = config.BoosterFor(b);
        const bool offered = pack.enabled && pack.packSize > 0;
        card->GetNode()->SetActive(offered);
        // A pack not on offer loses its card, while a locked booster keeps it and names the level
        // that unlocks it.
        if (!offered) continue;
        const std::string locked =
            Progress::BoosterUnlocked(b) ? std::string() : Loc::Format("booster_unlocks_at", pack.unlockLevel);
        card->BindForCoins(packIcons[static_cast<size_t>(i)], Loc::Get("booster_" + std::string(BoosterPopup::Key(b))),
                           pack.packSize, pack.price, locked);
    }
}

void ShopPopup::BuyPack(Booster b) {
    PlayerData* data = SaveManager::Data();
    const auto index = static_cast<size_t>(b);
    if (data == nullptr || !IsOpen() || index >= data->boosters.size()) return;
    const BoosterConfig& pack = GameConfig::I().BoosterFor(b);
    if (!pack.enabled || pack.packSize <= 0 || !Progress::BoosterUnlocked(b)) return;
    // A false result is reported as too few coins, so the other reasons to refuse are ruled out
    // above.
    if (!Progress::BuyBoosters(b, pack.packSize, pack.price)) {
        AudioManager::Play(Sfx::Error);
        if (UIManager* ui = UIManager::Instance()) ui->ShowToast(Loc::Get("not_enough_coins"));
        return;
    }
    AudioManager::Play(Sfx::Coins);
    if (ProductCard* card = packCards[index]) {
        Node* node = card->GetNode();
        // Purchases in quick succession would otherwise start the punch from the scale the last
        // one had reached.
        Tween::Kill(node);
        node->SetLocalScale(1.0f);
        TweenExt::Punch(node, 0.12f, 0.35f);
    }
    Refresh();
}

void ShopPopup::WatchForCoins() {
    AdsManager* ads = AdsManager::Instance();
    if (FreeLeft() <= 0 || ads == nullptr) return;
    ads->ShowRewarded([this](bool earned) {
        // The record is fetched when the ad ends, not when it starts. The reward does not depend
        // on the popup still being open.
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
            // With no coins to make pending, the count still has to be saved.
            SaveManager::Save();
        }
        if (UIManager* ui = UIManager::Instance()) {
            // ShowPending and not Show, which would make the coins pending a second time.
            if (auto* reward = ui->Get<RewardPopup>()) reward->ShowPending(Loc::Get("free_coins"));
        }
        Refresh();
    });
}

}  // namespace Rimefold
