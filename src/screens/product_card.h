// ProductCard: one offer of the shop: a picture, a title, an amount and a
// button with a price line (an ad symbol beside it while a rewarded ad can pay
// for it). A button that cannot be used is dimmed through the group on its node.
// The scene sets every reference before the first frame; icon may be null.
#pragma once

#include <cstdint>
#include <limits>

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
    // Raised by the button, with this card.
    Event<ProductCard&> Clicked;
    // The label offset ButtonIcon remembers for this card.
    float priceLeft = std::numeric_limits<float>::quiet_NaN();

    // The free-coins offer: `coins` per ad, `left` ads today.
    void BindFreeCoins(int64_t coins, int32_t left, const Sprite* coinIcon);

    void OnCreate() override;

private:
    void SetUsable(bool usable);

    Subscription clicked_;
};

}  // namespace Rimefold
