#include "scene/booster_popup_scene.h"

#include <functional>
#include <utility>

#include "engine/image.h"
#include "engine/node.h"
#include "game/game_screen.h"
#include "scene/game_art.h"
#include "scene/interface_scene.h"
#include "scene/popup_art.h"
#include "scene/style.h"
#include "screens/booster_popup.h"
#include "ui/idle_motion.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

using Style::ButtonLook;

constexpr Vec2 PanelSize{900, 1200};

void BuildIcon(BoosterPopup* popup, Node* panel) {
    Node* rays = Style::Place(panel, "Rays", {0.5f, 1}, {0, -340}, {420, 420});
    Style::AddImage(rays, PopupArt::Rays())->color = Style::Ice.WithAlpha(0.8f);
    auto* spin = rays->AddComponent<IdleMotion>();
    spin->kind = IdleMotion::Kind::Spin;
    spin->amount = 14;
    Node* disc = Style::Place(panel, "Disc", {0.5f, 1}, {0, -340}, {270, 270});
    Node* shadow = Style::Place(disc, "Shadow", {0.5f, 0.5f}, {0, -12}, {270, 270});
    Style::AddImage(shadow, Style::RoundedRect({270, 270}, Style::RadiusPill, Style::Shadow.WithAlpha(0.3f)));
    Node* ring = Style::Fill(disc, "Ring");
    Style::AddImage(ring, Style::RoundedRect({270, 270}, Style::RadiusPill, Style::Ice));
    Node* face = Style::Fill(disc, "Face", 14);
    Style::AddImage(face, Style::RoundedRect({242, 242}, Style::RadiusPill, Style::White));
    Node* icon = Style::Place(disc, "Icon", {0.5f, 0.5f}, {0, 0}, {170, 170});
    popup->icons = {GameArt("booster_turn"), GameArt("booster_pick"), GameArt("booster_refresh")};
    popup->icon = Style::AddImage(icon, popup->icons[0]);
    popup->icon->preserveAspect = true;
}

void BuildMessage(BoosterPopup* popup, Node* panel) {
    Node* message = Style::Place(panel, "Message", {0.5f, 1}, {0, -590}, {760, 150});
    popup->messageLabel = Style::AddLabel(message, "Text", "", {Style::BodySize, Style::InkSoft, TextAlign::Center,
                                                                FontWeight::Bold, true});
}

void BuildBuy(BoosterPopup* popup, Node* panel) {
    Style::StyledButton buy =
        Style::AddButton(panel, "BuyButton", ButtonLook::Gold, {0.5f, 1}, {0, -790}, {680, 200});
    popup->buyButton = buy.button;
    // The pack at the left, its price on a pale pill at the right.
    Node* caption = buy.label->GetNode()->Parent();
    Node* pack = Style::Fill(caption, "Pack");
    pack->SetAnchors({0, 0}, {0.52f, 1});
    pack->SetOffsetMin({36, 0});
    pack->SetOffsetMax({0, 0});
    buy.label->GetNode()->SetParent(pack, false);
    buy.label->GetNode()->StretchToParent();
    buy.label->fontSize = 58;
    popup->buyLabel = buy.label;

    Node* price = Style::Place(caption, "Price", {1, 0.5f}, {-160, 0}, {270, 110});
    Style::AddImage(price, Style::RoundedRect({270, 110}, Style::RadiusPill, Style::White.WithAlpha(0.55f)));
    Style::AddIcon(price, "Coin", "icon_coin", {0, 0.5f}, {52, 2}, 76);
    Node* value = Style::Fill(price, "Value");
    value->SetOffsetMin({94, 8});
    value->SetOffsetMax({-22, -4});
    popup->priceLabel = Style::AddLabel(value, "Text", "", {54, Style::GoldInk});
}

void BuildAd(BoosterPopup* popup, Node* panel) {
    Style::StyledButton ad =
        Style::AddButton(panel, "AdButton", ButtonLook::Primary, {0.5f, 0}, {0, 130}, {620, 160}, "icon_ad");
    popup->adButton = ad.button;
    popup->adLabel = ad.label;
}

}  // namespace

BoosterPopup* BuildBoosterPopup(InterfaceScene& s) {
    Node* node = s.popups->AddChild("BoosterPopup");
    auto* popup = node->AddComponent<BoosterPopup>();
    popup->nav = s.nav;
    const Style::PopupShell shell = Style::AddPopupShell(popup, node, PanelSize, true);
    popup->titleLabel = shell.title;
    BuildIcon(popup, shell.panel);
    BuildMessage(popup, shell.panel);
    BuildBuy(popup, shell.panel);
    BuildAd(popup, shell.panel);
    s.ui->popups.push_back(popup);
    // A booster tapped with none left opens it; a buy continues the tap.
    if (auto* game = s.ui->Screen<GameScreen>()) {
        game->openBoosterPopup = [popup](Booster b, std::function<void()> onBought) {
            popup->Show(b, std::move(onBought));
        };
    }
    return popup;
}

}  // namespace Rimefold
