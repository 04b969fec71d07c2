// ShopPopup: where the player gets coins. Its free-coins card pays
// freeCoinsAmount coins for each rewarded ad watched, up to freeCoinsAdsPerDay
// ads per day of the trusted game clock; the coins arrive through the reward
// popup, opened above the shop.
//
// The allowance and the coins of one ad reach the disk in one write. While
// enabled it follows the ads manager's readiness. The scene sets every reference.
#pragma once

#include <cstdint>

#include "platform/event.h"
#include "ui/ui_popup.h"

namespace Rimefold {

class ProductCard;
struct Sprite;

class ShopPopup : public UIPopup {
public:
    ProductCard* freeCoinsCard = nullptr;
    const Sprite* coinIcon = nullptr;

    // Free-coins ads left today: the whole allowance on a new day.
    static int32_t FreeLeft();

    // Redraws the card; only while open.
    void Refresh();
    // Asks for a rewarded ad and pays for it when it was watched to the end.
    void WatchForCoins();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnOpen() override;

private:
    Subscription cardClicked_;
    Subscription adsChanged_;
};

}  // namespace Rimefold
