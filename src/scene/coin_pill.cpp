#include "scene/coin_pill.h"

#include "engine/node.h"
#include "scene/style.h"
#include "ui/coin_counter.h"
#include "ui/stretchable_svg.h"

namespace Rimefold {

Node* AddCoinPill(Node* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    Node* pill = Style::Place(parent, "Coins", anchor, position, size);
    Style::AddImage(pill, StretchedArt("button_secondary", size), true);
    const float side = size.y * 0.84f;
    Node* coin = Style::AddIcon(pill, "Icon", "icon_coin", {0, 0.5f}, {side * 0.62f, 4}, side);
    Node* amount = Style::Fill(pill, "Amount");
    amount->SetOffsetMin({side * 1.14f, size.y * 0.16f});
    amount->SetOffsetMax({-size.y * 0.26f, -size.y * 0.04f});
    auto* counter = pill->AddComponent<CoinCounter>();
    counter->label = Style::AddLabel(amount, "Text", "", {size.y * 0.44f, Style::Ink});
    counter->icon = coin;
    return pill;
}

}  // namespace Rimefold
