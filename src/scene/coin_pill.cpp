/*
 * Builds a pill whose parts all scale with its height, and makes it a shop button only when asked.
 * Both kinds get the counter, which is given the label and the coin's node.
 */
#include "scene/coin_pill.h"

#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "scene/game_art.h"
#include "scene/style.h"
#include "screens/open_shop_button.h"
#include "ui/coin_counter.h"
#include "ui/stretchable_svg.h"
#include "ui/ui_button_fx.h"

namespace Rimefold {

Node* AddCoinPill(Node* parent, Vec2 anchor, Vec2 position, Vec2 size, bool opensShop) {
    Node* pill = Style::Place(parent, "Coins", anchor, position, size);
    Style::AddImage(pill, StretchedArt("button_secondary", size), true);
    // At a height of 100 the coin is 84 wide around x = 52, ending at 94; the amount starts just
    // after, at about 96.
    const float side = size.y * 0.84f;
    Node* coin = Style::AddIcon(pill, "Icon", "icon_coin", {0, 0.5f}, {side * 0.62f, 4}, side);
    Node* amount = Style::Fill(pill, "Amount");
    amount->SetOffsetMin({side * 1.14f, size.y * 0.16f});
    amount->SetOffsetMax({-size.y * (opensShop ? 0.6f : 0.26f), -size.y * 0.04f});
    auto* counter = pill->AddComponent<CoinCounter>();
    counter->label = Style::AddLabel(amount, "Text", "", {size.y * 0.44f, Style::Ink});
    counter->icon = coin;
    if (!opensShop) return pill;
    pill->AddComponent<Button>();
    pill->AddComponent<UIButtonFx>();
    pill->AddComponent<OpenShopButton>();
    const float badge = size.y * 0.6f;
    // At a height of 100 the badge is 60 wide and centred 12 inside the right edge, so it sticks
    // out by 18. The amount stops 60 short of that edge, clear of the badge.
    Node* plus = Style::Place(pill, "Plus", {1, 0.5f}, {-badge * 0.2f, 2}, {badge, badge});
    Style::AddImage(plus, GameArt("badge_plus"))->preserveAspect = true;
    return pill;
}

}  // namespace Rimefold
