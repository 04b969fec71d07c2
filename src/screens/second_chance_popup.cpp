#include "screens/second_chance_popup.h"

#include <utility>

#include "audio/audio_manager.h"
#include "config/game_config.h"
#include "data/wallet.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "loc/loc.h"
#include "screens/navigator.h"
#include "ui/tween_ext.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

// Rewarded ads come with the ads manager, which the game does not have yet:
// until it does there is never an ad ready and the ad button stays hidden.
bool RewardedAdReady() { return false; }

}  // namespace

void SecondChancePopup::OnCreate() {
    UIPopup::OnCreate();
    if (coinsButton != nullptr) coinsClicked_ = coinsButton->onClick.Subscribe([this] { PayWithCoins(); });
    if (giveUpButton != nullptr) giveUpClicked_ = giveUpButton->onClick.Subscribe([this] { Close(); });
}

void SecondChancePopup::Show(bool outOfMoves, std::function<void()> onAccept, std::function<void()> onDecline) {
    accept = std::move(onAccept);
    decline = std::move(onDecline);
    handled = false;
    const GameConfig& config = GameConfig::I();
    if (titleLabel != nullptr) titleLabel->text = Loc::Get(outOfMoves ? "out_of_moves" : "no_room");
    if (messageLabel != nullptr) {
        messageLabel->text = outOfMoves ? Loc::Format("second_chance_moves", config.extraMoves)
                                        : Loc::Format("second_chance_thaw", config.thawRows);
    }
    if (icon != nullptr) icon->sprite = outOfMoves ? movesIcon : thawIcon;
    if (priceLabel != nullptr) priceLabel->text = Loc::Number(config.secondChancePrice);
    if (adButton != nullptr) adButton->GetNode()->SetActive(RewardedAdReady());
    if (coinsButton != nullptr) coinsButton->GetNode()->SetActive(true);
    Open();
    if (icon != nullptr) {
        Node* node = icon->GetNode();
        Tween::Kill(node);
        node->SetLocalScale(0.0f);
        TweenExt::TweenScale(node, 1.0f, 0.5f, Ease::OutElastic).SetDelay(0.1f);
    }
}

void SecondChancePopup::PayWithCoins() {
    if (handled) return;
    if (Wallet::TrySpend(GameConfig::I().secondChancePrice, "second chance")) {
        AudioManager::Play(Sfx::Coins);
        Accept();
        return;
    }
    AudioManager::Play(Sfx::Error);
    // The shop opens above the offer, which stays open; without a shop yet the
    // player is told why nothing happened.
    if (nav != nullptr && nav->openShop) {
        nav->openShop();
    } else if (UIManager* ui = UIManager::Instance()) {
        ui->ShowToast(Loc::Get("not_enough_coins"));
    }
}

void SecondChancePopup::Accept() {
    if (handled) return;
    handled = true;
    std::function<void()> taken = std::exchange(accept, {});
    decline = {};
    Close();
    if (taken) taken();
}

void SecondChancePopup::OnClose() {
    if (handled) return;
    handled = true;
    std::function<void()> declined = std::exchange(decline, {});
    accept = {};
    if (declined) declined();
}

}  // namespace Rimefold
