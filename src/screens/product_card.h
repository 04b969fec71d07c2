// ProductCard: one offer of the shop: a picture, a title, an amount and a
// button with a price line, with an ad symbol beside it while a rewarded ad
// pays for it, or a coin while coins do. A button that cannot be used is
// dimmed through the group on its node.
// The scene sets every reference before the first frame; icon, adIcon and
// priceCoin may be null.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "engine/behaviour.h"
#include "platform/event.h"

namespace Rimefold {

class Button;
class Image;
class Label;
class Node;
struct Sprite;

class ProductCard : public Behaviour {
public:
    Image* icon = nullptr;
    Label* titleLabel = nullptr;
    Label* amountLabel = nullptr;
    Button* buyButton = nullptr;
    Label* priceLabel = nullptr;
    Node* adIcon = nullptr;
    Node* priceCoin = nullptr;  // beside a price in coins
    // Raised by the button, with this card.
    Event<ProductCard&> Clicked;
    // The label offset ButtonIcon remembers for this card.
    float priceLeft = std::numeric_limits<float>::quiet_NaN();

    // The free-coins offer: `coins` per ad, `left` ads today.
    void BindFreeCoins(int64_t coins, int32_t left, const Sprite* coinIcon);
    // A pack of `count` for `price` coins; while `locked` is not empty the
    // button shows it instead of the price and cannot be used.
    void BindForCoins(const Sprite* picture, const std::string& title, int32_t count, int64_t price,
                      const std::string& locked);

    void OnCreate() override;

private:
    Subscription clicked_;
};

}  // namespace Rimefold
