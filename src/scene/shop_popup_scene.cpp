/*
 * Builds the shop popup: a large free-coins card above a row of booster packs, on a panel that
 * scrolls nowhere and so must hold everything by arithmetic. BuildShopPopup makes the node,
 * component and shell first, then passes the shell's panel to the card builders, which hang their
 * nodes on it. Each builder hands back a ProductCard whose pointers name the labels, images and
 * button it made. Titles, amounts and prices start empty and the product icons start without a
 * sprite, so the cards show no product until those are filled.
 */
#include "scene/shop_popup_scene.h"

#include <string>

#include "config/booster.h"
#include "engine/group.h"
#include "engine/image.h"
#include "engine/node.h"
#include "scene/coin_pill.h"
#include "scene/game_art.h"
#include "scene/interface_scene.h"
#include "scene/style.h"
#include "screens/product_card.h"
#include "screens/shop_popup.h"
#include "ui/idle_motion.h"
#include "ui/stretchable_svg.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

// Heights that must add up: the free-coins card spans 280 to 860 below the panel's top and the
// packs 974 to 1384, which leaves 76 of the 1460 below them.
constexpr Vec2 PanelSize{960, 1460};
constexpr Vec2 PackSize{268, 410};
constexpr Vec2 PackButtonSize{236, 104};
constexpr Vec2 CardSize{860, 580};
constexpr float StageY = -232;  // below the title, on the card art's golden stage

// The card's centre lies 150 + 130 + 290 = 570 below the panel's top. The 130 leaves room for the
// coin pill, whose lower edge is at 258, so 22 stay free between them.
ProductCard* BuildFreeCoinsCard(Node* panel) {
    Node* node = Style::Place(panel, "FreeCoins", {0.5f, 1}, {0, -Style::PanelBand - 130 - CardSize.y * 0.5f}, CardSize);
    Style::AddImage(node, StretchedArt("product_card", CardSize));
    auto* card = node->AddComponent<ProductCard>();

    Node* title = Style::Place(node, "Title", {0.5f, 1}, {0, -82}, {700, 70});
    card->titleLabel = Style::AddLabel(title, "Text", "", {Style::HeadingSize, Style::Caption});

    // Added before the pile so that the spinning rays lie behind it; both share x = -170 to stay
    // concentric.
    Node* rays = Style::Place(node, "Rays", {0.5f, 1}, {-170, StageY}, {300, 300});
    Style::AddImage(rays, Style::UiArt("rays"));
    auto* spin = rays->AddComponent<IdleMotion>();
    spin->kind = IdleMotion::Kind::Spin;
    spin->amount = 20;
    Node* pile = Style::Place(node, "Icon", {0.5f, 1}, {-170, StageY + 6}, {250, 200});
    card->icon = Style::AddImage(pile, nullptr);
    card->icon->preserveAspect = true;
    auto* bob = pile->AddComponent<IdleMotion>();
    bob->kind = IdleMotion::Kind::Bob;
    bob->amount = 6;
    bob->period = 2.4f;

    Style::AddIcon(node, "Coin", "icon_coin", {0.5f, 1}, {60, StageY + 14}, 96);
    Node* amount = Style::Place(node, "Amount", {0.5f, 1}, {250, StageY + 10}, {260, 130});
    card->amountLabel = Style::AddLabel(amount, "Text", "", {110, Style::GoldInk, TextAlign::Left});

    const Vec2 buttonSize{640, 176};
    Style::StyledButton watch =
        Style::AddButton(node, "WatchButton", Style::ButtonLook::Primary, {0.5f, 0}, {0, 118}, buttonSize);
    watch.node->AddComponent<Group>();
    card->buyButton = watch.button;
    card->priceLabel = watch.label;
    card->priceLabel->fontSize = 52;
    // AddButton does not return its caption node, but the label's own node is a direct child of
    // it, so Parent() reaches it. Another node between the two in AddButton would put the icon in
    // the wrong place.
    Node* caption = watch.label->GetNode()->Parent();
    card->adIcon = Style::AddIcon(caption, "AdIcon", "icon_ad", {0, 0.5f}, {44, 0}, 88);
    return card;
}

// The index only names the node, counting from one: index 0 becomes "Pack1". Position is the
// card's centre, measured from the top middle of the panel.
ProductCard* BuildPackCard(Node* panel, int index, Vec2 position) {
    Node* node = Style::AddCard(panel, "Pack" + std::to_string(index + 1), {0.5f, 1}, position, PackSize);
    auto* card = node->AddComponent<ProductCard>();
    Node* disc = Style::Place(node, "Disc", {0.5f, 1}, {0, -102}, {150, 150});
    Style::AddImage(disc, Style::RoundedRect({150, 150}, Style::RadiusPill, Style::Frost));
    Node* icon = Style::Place(disc, "Icon", {0.5f, 0.5f}, {0, 0}, {110, 110});
    card->icon = Style::AddImage(icon, nullptr);
    card->icon->preserveAspect = true;
    Node* title = Style::Place(node, "Title", {0.5f, 1}, {0, -208}, {PackSize.x - 36, 50});
    card->titleLabel = Style::AddLabel(title, "Text", "", {36, Style::Ink});
    Node* amount = Style::Place(node, "Amount", {0.5f, 1}, {0, -256}, {PackSize.x - 36, 50});
    card->amountLabel = Style::AddLabel(amount, "Text", "", {44, Style::Caption});

    Style::StyledButton buy =
        Style::AddButton(node, "BuyButton", Style::ButtonLook::Gold, {0.5f, 0}, {0, 64}, PackButtonSize);
    buy.node->AddComponent<Group>();
    card->buyButton = buy.button;
    card->priceLabel = buy.label;
    card->priceLabel->fontSize = 40;
    card->priceLabel->color = Style::GoldInk;
    Node* caption = buy.label->GetNode()->Parent();
    // Widens the caption by 10 on both sides and keeps its vertical offsets, which hold it clear
    // of the lip. A button 236 wide and 104 high has a face of 236 - 2 * 31.2 = 173.6, so price
    // and coin get 193.6.
    caption->SetOffsetMin({-10, caption->OffsetMin().y});
    caption->SetOffsetMax({10, caption->OffsetMax().y});
    card->priceCoin = Style::AddIcon(caption, "Coin", "icon_coin", {0, 0.5f}, {22, 0}, 48);
    return card;
}

// Repeats the free-coins card's offsets to find its lower edge, then leaves 34: top is -894. A
// change to that card's position has to be made here as well.
void BuildPacks(Node* panel, ShopPopup* popup) {
    const float top = -Style::PanelBand - 130 - CardSize.y - 34;
    Node* heading = Style::Place(panel, "Boosters", {0.5f, 1}, {0, top - 30}, {700, 60});
    Style::AddKeyLabel(heading, "Text", "boosters", {Style::BodySize, Style::Caption});
    for (int i = 0; i < BoosterCount; ++i) {
        // Subtracting one centres a row of three: x is -296, 0 and 296, and the row is 3 * 268 + 2
        // * 28 = 860 wide, the same as the card above. Another number of boosters needs another
        // offset.
        const Vec2 position{(static_cast<float>(i) - 1.0f) * (PackSize.x + 28), top - 80 - PackSize.y * 0.5f};
        popup->packCards[static_cast<size_t>(i)] = BuildPackCard(panel, i, position);
    }
    popup->packIcons = {GameArt("booster_turn"), GameArt("booster_pick"), GameArt("booster_refresh")};
}

}  // namespace

// The component has to exist before AddPopupShell, which writes the panel and buttons into it, and
// the shell before the builders, which need its panel.
ShopPopup* BuildShopPopup(InterfaceScene& s) {
    Node* node = s.popups->AddChild("ShopPopup");
    auto* popup = node->AddComponent<ShopPopup>();
    const Style::PopupShell shell = Style::AddPopupShell(popup, node, PanelSize, true);
    Style::BindKey(shell.title, "shop");
    AddCoinPill(shell.panel, {0.5f, 1}, {0, -Style::PanelBand - 62}, {300, 92}, false);
    popup->freeCoinsCard = BuildFreeCoinsCard(shell.panel);
    popup->coinIcon = Style::UiArt("coin_pile");
    BuildPacks(shell.panel, popup);
    s.ui->popups.push_back(popup);
    return popup;
}

}  // namespace Rimefold
