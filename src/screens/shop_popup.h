// ShopPopup: where the player gets coins, and spends them on booster packs.
// Its free-coins card pays freeCoinsAmount coins for each rewarded ad watched,
// up to freeCoinsAdsPerDay ads per day of the trusted game clock; the coins
// arrive through the reward popup, opened above the shop. A pack card sells a
// booster's pack for coins once the booster is unlocked.
//
// The allowance and the coins of one ad reach the disk in one write, and so do
// a pack and its price. While enabled it follows the ads manager's readiness.
// The scene sets every reference.
#pragma once

#include <array>
#include <cstdint>

#include "config/booster.h"

#include "platform/event.h"
#include "ui/ui_popup.h"

namespace Rimefold {

class ProductCard;
struct Sprite;

class ShopPopup : public UIPopup {
public:
    ProductCard* freeCoinsCard = nullptr;
    const Sprite* coinIcon = nullptr;
    std::array<ProductCard*, BoosterCount> packCards{};  // by Booster; null entries are skipped
    std::array<const Sprite*, BoosterCount> packIcons{};

    // Free-coins ads left today: the whole allowance on a new day.
    static int32_t FreeLeft();

    // Redraws the card; only while open.
    void Refresh();
    // Asks for a rewarded ad and pays for it when it was watched to the end.
    void WatchForCoins();
    // Buys one pack of b; short of coins, the error sound and a toast, and nothing changes.
    void BuyPack(Booster b);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnOpen() override;

private:
    Subscription cardClicked_;
    Subscription adsChanged_;
    std::array<Subscription, BoosterCount> packClicked_;
};

}  // namespace Rimefold
