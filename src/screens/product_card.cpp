/*
 * Fills one shop card either as a free-coins offer paid by an ad or as a pack paid in coins, and
 * passes a button click on as Clicked with the card itself. Each Bind method hides the other
 * kind's symbol, so a card can be bound again as either kind.
 */
#include "screens/product_card.h"

#include "ads/ads_manager.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "loc/loc.h"
#include "ui/button_icon.h"
#include "ui/button_usable.h"

namespace Rimefold {

void ProductCard::OnCreate() {
    if (buyButton != nullptr) clicked_ = buyButton->onClick.Subscribe([this] { Clicked.Raise(*this); });
}

void ProductCard::BindFreeCoins(int64_t coins, int32_t left, const Sprite* coinIcon) {
    if (icon != nullptr) icon->sprite = coinIcon;
    if (titleLabel != nullptr) titleLabel->text = Loc::Get("free_coins");
    if (amountLabel != nullptr) amountLabel->text = Loc::Number(coins);
    if (priceLabel != nullptr) priceLabel->text = left <= 0 ? Loc::Get("come_back_tomorrow") : Loc::Format("watch_left", left);
    const AdsManager* ads = AdsManager::Instance();
    // Ad readiness is read only here, so the card must be bound again when it changes. With left =
    // 3 and no ad ready, the price line still offers 3 ads but the button is unusable.
    SetUsable(buyButton, left > 0 && ads != nullptr && ads->RewardedReady(), 0.7f);
    if (priceCoin != nullptr) priceCoin->SetActive(false);
    ButtonIcon::Show(adIcon, priceLabel, left > 0, priceLeft);
}

void ProductCard::BindForCoins(const Sprite* picture, const std::string& title, int32_t count, int64_t price,
                               const std::string& locked) {
    if (icon != nullptr) icon->sprite = picture;
    if (titleLabel != nullptr) titleLabel->text = title;
    if (amountLabel != nullptr) amountLabel->text = "+" + Loc::Number(count);
    if (priceLabel != nullptr) priceLabel->text = locked.empty() ? Loc::Short(price) : locked;
    SetUsable(buyButton, locked.empty(), 0.7f);
    if (adIcon != nullptr) adIcon->SetActive(false);
    ButtonIcon::Show(priceCoin, priceLabel, locked.empty(), priceLeft);
}

}  // namespace Rimefold
