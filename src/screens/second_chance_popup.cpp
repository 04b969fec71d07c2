/*
 * Runs one offer to go on after a lost game. Show stores the callbacks, resets the answer state
 * and opens the panel; a button press, an ad's answer or a close then leads to Accept, UseBooster
 * or Decline. Each of these checks and sets handled, so a single callback runs per offer. Accept
 * and UseBooster set handled before they call Close, because closing comes back through OnClose to
 * Decline, which must then find the offer answered.
 */
#include "screens/second_chance_popup.h"

#include <utility>

#include "ads/ads_manager.h"
#include "audio/audio_manager.h"
#include "config/game_config.h"
#include "data/wallet.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "loc/loc.h"
#include "screens/navigator.h"
#include "ui/accessibility.h"
#include "ui/tween_ext.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

// Without an ads manager no ad counts as ready, so Show hides the ad button.
bool RewardedAdReady() {
    const AdsManager* ads = AdsManager::Instance();
    return ads != nullptr && ads->RewardedReady();
}

// Offer buttons stack from here down the panel, one step apart; the give-up
// button keeps its place at the panel's foot.
constexpr float FirstOfferY = -775.0f;
constexpr float OfferStep = 200.0f;
constexpr float FootRoom = 250.0f;  // from the last offer's lower edge to the panel's bottom

}  // namespace

void SecondChancePopup::OnCreate() {
    UIPopup::OnCreate();
    if (coinsButton != nullptr) coinsClicked_ = coinsButton->onClick.Subscribe([this] { PayWithCoins(); });
    // Giving up has no path of its own: Close leads to OnClose, which declines.
    if (giveUpButton != nullptr) giveUpClicked_ = giveUpButton->onClick.Subscribe([this] { Close(); });
    if (boosterButton != nullptr) boosterClicked_ = boosterButton->onClick.Subscribe([this] { UseBooster(); });
    if (adButton != nullptr) adClicked_ = adButton->onClick.Subscribe([this] { WatchAd(); });
}

void SecondChancePopup::Show(bool outOfMoves, std::function<void()> onAccept, std::function<void()> onDecline,
                             std::function<void()> onUseBooster) {
    // Read before the move below, after which onAccept can no longer tell whether a callback was
    // given.
    const bool chance = static_cast<bool>(onAccept);
    accept = std::move(onAccept);
    decline = std::move(onDecline);
    useBooster = std::move(onUseBooster);
    handled = false;
    watching_ = false;
    // From here on, an ad answer that belongs to an earlier offer no longer matches and is
    // dropped.
    ++offer_;
    const GameConfig& config = GameConfig::I();
    if (titleLabel != nullptr) titleLabel->text = Loc::Get(outOfMoves ? "out_of_moves" : "no_room");
    if (messageLabel != nullptr) {
        if (!chance) {
            messageLabel->text = Loc::Get("rescue_message");
        } else {
            messageLabel->text = outOfMoves ? Loc::Format("second_chance_moves", config.extraMoves)
                                            : Loc::Format("second_chance_thaw", config.thawRows);
        }
    }
    if (icon != nullptr) icon->sprite = outOfMoves ? movesIcon : thawIcon;
    if (priceLabel != nullptr) priceLabel->text = Loc::Number(config.secondChancePrice);
    if (adButton != nullptr) adButton->GetNode()->SetActive(chance && RewardedAdReady());
    if (coinsButton != nullptr) coinsButton->GetNode()->SetActive(chance);
    if (boosterButton != nullptr) boosterButton->GetNode()->SetActive(static_cast<bool>(useBooster));
    // Has to follow the SetActive calls, since hidden buttons get no place in the stack.
    PlaceOffers();
    Open();
    if (icon != nullptr) {
        Node* node = icon->GetNode();
        // A scale tween left from an earlier showing would otherwise go on changing the icon
        // against the new one.
        Tween::Kill(node);
        if (Accessibility::ReducedMotion()) {
            node->SetLocalScale(1.0f);
        } else {
            node->SetLocalScale(0.0f);
            TweenExt::TweenScale(node, 1.0f, 0.5f, Ease::OutElastic).SetDelay(0.1f);
        }
    }
}

// Going down the panel makes y more negative. With coins and ad buttons 160 high, they land at
// -775 and -975, lowest becomes 975 + 80 = 1055 and the panel 1305 high. With no offer visible,
// lowest stays 775.
void SecondChancePopup::PlaceOffers() {
    float y = FirstOfferY;
    float lowest = -FirstOfferY;
    for (Button* offer : {coinsButton, adButton, boosterButton}) {
        if (offer == nullptr || !offer->GetNode()->ActiveSelf()) continue;
        Node* node = offer->GetNode();
        node->SetAnchoredPosition({node->AnchoredPosition().x, y});
        lowest = -y + node->Size().y / 2.0f;
        y -= OfferStep;
    }
    if (panel != nullptr) panel->SetSizeDelta({panel->Size().x, lowest + FootRoom});
}

void SecondChancePopup::PayWithCoins() {
    if (handled) return;
    // A failed payment leaves handled false, so the same offer can still be paid after a visit to
    // the shop.
    if (Wallet::TrySpend(GameConfig::I().secondChancePrice, "second chance")) {
        AudioManager::Play(Sfx::Coins);
        Accept();
        return;
    }
    AudioManager::Play(Sfx::Error);
    // The shop opens above the offer, which stays open; in a scene built without
    // one (some tests) the player is told why nothing happened.
    if (nav != nullptr && nav->openShop) {
        nav->openShop();
    } else if (UIManager* ui = UIManager::Instance()) {
        ui->ShowToast(Loc::Get("not_enough_coins"));
    }
}

void SecondChancePopup::WatchAd() {
    AdsManager* ads = AdsManager::Instance();
    if (handled || watching_ || ads == nullptr) return;
    // Set before the request, so that an answer arriving during the call is still the one that
    // clears it.
    watching_ = true;
    const int32_t asked = offer_;
    ads->ShowRewarded([this, asked](bool earned) {
        if (asked != offer_) return;
        watching_ = false;
        if (earned) {
            Accept();
            return;
        }
        // Not watched to the end: an open offer stays open; one closed while
        // the ad played is declined now.
        if (!IsOpen()) Decline();
    });
}

void SecondChancePopup::Accept() {
    if (handled) return;
    handled = true;
    // The callback is moved out of the member first, so it may call Show for a new offer without
    // replacing the function that is running.
    std::function<void()> taken = std::exchange(accept, {});
    decline = {};
    useBooster = {};
    Close();
    if (taken) taken();
}

void SecondChancePopup::UseBooster() {
    // Unlike Accept, this also needs its callback to be set; an offer without a booster stays open
    // and unanswered.
    if (handled || !useBooster) return;
    handled = true;
    std::function<void()> chosen = std::exchange(useBooster, {});
    accept = {};
    decline = {};
    Close();
    chosen();
}

void SecondChancePopup::OnClose() {
    // Closed while its ad plays (the game was left): the ad's answer decides.
    if (watching_) return;
    Decline();
}

// Reached from a close and from an ad that was not earned. After Accept or UseBooster it returns
// at once, which keeps their own Close from declining.
void SecondChancePopup::Decline() {
    if (handled) return;
    handled = true;
    std::function<void()> declined = std::exchange(decline, {});
    accept = {};
    useBooster = {};
    if (declined) declined();
}

}  // namespace Rimefold
