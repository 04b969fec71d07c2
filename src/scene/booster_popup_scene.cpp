/*
 * Builds the popup that offers more of a booster for coins or for a rewarded ad. Three helpers
 * fill the shell's panel from top to bottom and leave the picture, texts and buttons in the
 * popup's fields, with the texts still empty because they depend on the booster shown. The builder
 * then ties the popup to the outside through callbacks: two reach the ads manager, and one lets
 * the game screen open the popup with an action to run after a purchase.
 */
#include "scene/booster_popup_scene.h"

#include <functional>
#include <utility>

#include "ads/ads_manager.h"
#include "engine/image.h"
#include "engine/node.h"
#include "game/game_screen.h"
#include "scene/game_art.h"
#include "scene/interface_scene.h"
#include "scene/style.h"
#include "screens/booster_popup.h"
#include "ui/idle_motion.h"
#include "ui/ui_manager.h"
#include "views/centered_row.h"

namespace Rimefold {
namespace {

using Style::ButtonLook;

constexpr Vec2 PanelSize{980, 990};
constexpr Vec2 BuySize{450, 190};
constexpr Vec2 AdSize{450, 190};
constexpr float AdMarkSide = 64;

// Later children are drawn over earlier ones, so the order here is rays, shadow, ring, face, icon.
void BuildIcon(BoosterPopup* popup, Node* panel) {
    Node* rays = Style::Place(panel, "Rays", {0.5f, 1}, {0, -320}, {420, 420});
    Style::AddImage(rays, Style::UiArt("rays"))->color = Style::White.WithAlpha(0.75f);
    auto* spin = rays->AddComponent<IdleMotion>();
    spin->kind = IdleMotion::Kind::Spin;
    spin->amount = 14;
    Node* disc = Style::Place(panel, "Disc", {0.5f, 1}, {0, -320}, {270, 270});
    Node* shadow = Style::Place(disc, "Shadow", {0.5f, 0.5f}, {0, -12}, {270, 270});
    Style::AddImage(shadow, Style::RoundedRect({270, 270}, Style::RadiusPill, Style::Shadow.WithAlpha(0.3f)));
    Node* ring = Style::Fill(disc, "Ring");
    Style::AddImage(ring, Style::RoundedRect({270, 270}, Style::RadiusPill, Style::Ice));
    // An inset of 14 on each side of the 270 disc leaves 242, the size the face's art is made for;
    // the ring shows in the difference.
    Node* face = Style::Fill(disc, "Face", 14);
    Style::AddImage(face, Style::RoundedRect({242, 242}, Style::RadiusPill, Style::White));
    Node* icon = Style::Place(disc, "Icon", {0.5f, 0.5f}, {0, 0}, {170, 170});
    // Turn, pick, refresh: the same order as the booster bar of the game screen. The first picture
    // is just a start value.
    popup->icons = {GameArt("booster_turn"), GameArt("booster_pick"), GameArt("booster_refresh")};
    popup->icon = Style::AddImage(icon, popup->icons[0]);
    popup->icon->preserveAspect = true;
}

void BuildMessage(BoosterPopup* popup, Node* panel) {
    // The rays reach 530 below the panel's top and this box starts at 495, so it is built after
    // them to keep the text in front.
    Node* message = Style::Place(panel, "Message", {0.5f, 1}, {0, -565}, {760, 140});
    popup->messageLabel = Style::AddLabel(message, "Text", "",
                                          {Style::BodySize, Style::InkSoft, TextAlign::Center, FontWeight::Bold, true});
}

// Buy and ad side by side at the bottom; without an ad, buy sits alone in the middle.
void BuildButtons(BoosterPopup* popup, Node* panel) {
    // 450 + 450 + 16 = 916 wide; the 16 is the row's spacing, set again on the next line, so
    // change both.
    Node* row = Style::Place(panel, "Buttons", {0.5f, 0}, {0, 150}, {BuySize.x + AdSize.x + 16, BuySize.y});
    row->AddComponent<CenteredRow>()->spacing = 16;

    Style::StyledButton buy = Style::AddButton(row, "BuyButton", ButtonLook::Gold, {0.5f, 0.5f}, {0, 0}, BuySize);
    popup->buyButton = buy.button;
    // The pack at the left, its price on a pale pill at the right, in place of the one caption.
    // Both sit on the button's face, which rides 9 units above the centre on its lip.
    buy.label->GetNode()->SetActive(false);
    // On the 450 wide button the pack covers 24 to 212 and the price pill 224 to 424, which leaves
    // 12 between them.
    Node* pack = Style::Place(buy.node, "Pack", {0, 0.5f}, {118, 9}, {188, 90});
    popup->buyLabel = Style::AddLabel(pack, "Text", "", {50, Style::InkOn(ButtonLook::Gold)});

    Node* price = Style::Place(buy.node, "Price", {1, 0.5f}, {-126, 9}, {200, 100});
    Style::AddImage(price, Style::RoundedRect({200, 100}, Style::RadiusPill, Style::White.WithAlpha(0.55f)));
    Style::AddIcon(price, "Coin", "icon_coin", {0, 0.5f}, {44, 2}, 66);
    Node* value = Style::Fill(price, "Value");
    // The coin ends at 44 + 33 = 77, so the number starts at 80.
    value->SetOffsetMin({80, 8});
    value->SetOffsetMax({-18, -4});
    popup->priceLabel = Style::AddLabel(value, "Text", "", {50, Style::GoldInk});

    // The ad mark on the face at the left, the caption on one line in the rest of it.
    Style::StyledButton ad = Style::AddButton(row, "AdButton", ButtonLook::Primary, {0.5f, 0.5f}, {0, 0}, AdSize);
    ad.label->fontSize = 40;
    Node* caption = ad.label->GetNode()->Parent();
    // Moves the caption's left edge to 78, past the 64 wide mark and a gap of 14. The mark is
    // added to the caption's parent, as inside the caption it would shift along with this inset.
    caption->SetOffsetMin({AdMarkSide + 14, 0});
    Style::AddIcon(caption->Parent(), "AdMark", "icon_ad", {0, 0.5f}, {AdMarkSide / 2, 0}, AdMarkSide);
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
    BuildButtons(popup, shell.panel);
    // The manager is looked up at each call, not captured, so it may appear after the popup is
    // built; without one the ad counts as not ready.
    popup->rewardedReady = [] {
        const AdsManager* ads = AdsManager::Instance();
        return ads != nullptr && ads->RewardedReady();
    };
    // With no manager, done is dropped without being called, so ask rewardedReady first.
    popup->showRewarded = [](std::function<void(bool)> done) {
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewarded(std::move(done));
    };
    s.ui->popups.push_back(popup);
    // A booster tapped with none left opens it; a buy continues the tap.
    if (auto* game = s.ui->Screen<GameScreen>()) {
        // Build the game screen before this popup: it is looked up once, here, and if it is not
        // found openBoosterPopup stays unset.
        game->openBoosterPopup = [popup](Booster b, std::function<void()> onBought) {
            popup->Show(b, std::move(onBought));
        };
    }
    return popup;
}

}  // namespace Rimefold
