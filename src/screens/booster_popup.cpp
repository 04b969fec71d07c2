/*
 * Fills and runs the popup that hands out boosters for coins or for a rewarded ad. Show stores the
 * booster and the continuation and opens the popup; Buy and WatchAd each add boosters to Progress
 * and then meet in Done. Done sets closing, which blocks both buttons, and after a short delay
 * closes the popup and runs the continuation.
 */
#include "screens/booster_popup.h"

#include <memory>
#include <string>
#include <utility>

#include "audio/audio_manager.h"
#include "config/booster_config.h"
#include "config/game_config.h"
#include "data/progress.h"
#include "data/wallet.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "loc/loc.h"
#include "screens/navigator.h"
#include "ui/tween_ext.h"

namespace Rimefold {

std::string_view BoosterPopup::Key(Booster b) {
    switch (b) {
        case Booster::Turn: return "turn";
        case Booster::Pick: return "pick";
        case Booster::Refresh: return "refresh";
    }
    return "refresh";
}

void BoosterPopup::OnCreate() {
    UIPopup::OnCreate();
    if (buyButton != nullptr) buyClicked_ = buyButton->onClick.Subscribe([this] { Buy(); });
    if (adButton != nullptr) adClicked_ = adButton->onClick.Subscribe([this] { WatchAd(); });
}

void BoosterPopup::Show(Booster b, std::function<void()> onBought) {
    bought = std::move(onBought);
    booster = b;
    closing = false;
    const GameConfig& config = GameConfig::I();
    const BoosterConfig& pack = config.BoosterFor(b);
    // Pick, for example, takes its title from "booster_pick" and its message from
    // "booster_pick_desc".
    const std::string key = "booster_" + std::string(Key(b));
    if (icon != nullptr) {
        icon->sprite = icons[static_cast<size_t>(b)];
        // A punch from an earlier purchase may still be running, so it is stopped and the icon put
        // back to full size.
        Tween::Kill(icon->GetNode());
        icon->GetNode()->SetLocalScale(1.0f);
    }
    if (titleLabel != nullptr) titleLabel->text = Loc::Get(key);
    if (messageLabel != nullptr) messageLabel->text = Loc::Get(key + "_desc");
    if (buyLabel != nullptr) buyLabel->text = Loc::Format("buy_n", pack.packSize);
    if (priceLabel != nullptr) priceLabel->text = Loc::Number(pack.price);
    if (adLabel != nullptr) adLabel->text = Loc::Format("watch_for_n", config.boostersPerAd);
    // The hooks are tested before rewardedReady is called because calling an empty std::function
    // throws. The answer is taken once per Show, so the button does not change while the popup
    // stays open.
    const bool adReady = showRewarded && rewardedReady && rewardedReady() && config.boostersPerAd > 0;
    if (adButton != nullptr) adButton->GetNode()->SetActive(adReady);
    if (buyButton != nullptr) buyButton->GetNode()->SetActive(true);
    Open();
}

void BoosterPopup::Buy() {
    // During the delay in Done the popup is still open; closing is what turns a second tap away
    // before it can spend again.
    if (closing || !IsOpen()) return;
    const BoosterConfig& pack = GameConfig::I().BoosterFor(booster);
    if (!Wallet::TrySpend(pack.price, "booster " + std::string(BoosterName(booster)))) {
        AudioManager::Play(Sfx::Error);
        // Passes on the missing amount: with a price of 300 and a balance of 120 that is 180.
        // closing stays false, so the player can still buy here afterwards.
        if (nav != nullptr) nav->OfferShop(pack.price - Wallet::Coins());
        return;
    }
    AudioManager::Play(Sfx::Coins);
    Progress::AddBoosters(booster, pack.packSize, "coins");
    Done();
}

void BoosterPopup::WatchAd() {
    if (closing || !IsOpen() || !showRewarded) return;
    // The popup may show another booster by the time the ad ends, so the one asked for is
    // remembered here.
    const Booster asked = booster;
    // Copies of the callback share this flag, so the first answer is the one that counts. A later
    // one is ignored, even if the first said the reward was not earned.
    auto answered = std::make_shared<bool>(false);
    showRewarded([this, asked, answered](bool earned) {
        if (std::exchange(*answered, true) || !earned) return;
        const int32_t count = GameConfig::I().boostersPerAd;
        if (count <= 0) return;
        // A watched ad pays even when the popup was closed meanwhile (the game
        // was left): the boosters wait in stock; only the continuation is dropped.
        Progress::AddBoosters(asked, count, "rewarded ad");
        // closing is already set if a pack was bought while the ad ran; Done must not then start a
        // second time.
        if (!closing && IsOpen() && booster == asked) Done();
    });
}

void BoosterPopup::Done() {
    closing = true;
    if (icon != nullptr) {
        Tween::Kill(icon->GetNode());
        icon->GetNode()->SetLocalScale(1.0f);
        TweenExt::Punch(icon->GetNode(), 0.25f, 0.3f);
    }
    // Moving the continuation out leaves bought empty, so one purchase can run it only once.
    std::function<void()> taken = std::exchange(bought, {});
    Tween::Delay(this, CloseDelay, [this, taken = std::move(taken)] {
        // Closed meanwhile (the game was left): the boosters stay in stock, the game is not touched.
        if (!IsOpen()) return;
        Close();
        if (taken) taken();
    });
}

}  // namespace Rimefold
