// SecondChancePopup: offers to continue a lost game, for coins or a rewarded
// ad, and, on a stuck board, to try a booster in stock first. Each offer is
// answered exactly once: taking it runs the accept callback; choosing a booster
// runs the booster callback (and neither of the others); giving up, the back
// key or any other close runs the decline callback. A close while the offer's
// rewarded ad plays leaves the answer to the ad: watched takes the offer,
// skipped declines it.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/event.h"
#include "ui/ui_popup.h"

namespace Rimefold {

class Button;
class Image;
class Label;
class Navigator;
struct Sprite;

class SecondChancePopup : public UIPopup {
public:
    Label* titleLabel = nullptr;
    Label* messageLabel = nullptr;
    Image* icon = nullptr;
    const Sprite* thawIcon = nullptr;
    const Sprite* movesIcon = nullptr;
    Button* adButton = nullptr;
    Button* coinsButton = nullptr;
    Label* priceLabel = nullptr;
    Button* giveUpButton = nullptr;
    Button* boosterButton = nullptr;
    std::function<void()> accept;
    std::function<void()> decline;
    std::function<void()> useBooster;
    // The offer has been answered.
    bool handled = false;

    Navigator* nav = nullptr;

    // outOfMoves: the move limit ran out (false: the board is stuck). Without
    // onAccept no second chance is left and only the booster is offered; without
    // onUseBooster no booster in stock could help and its button stays hidden.
    void Show(bool outOfMoves, std::function<void()> onAccept, std::function<void()> onDecline,
              std::function<void()> onUseBooster = {});
    // The ad button: asks for a rewarded ad and takes the offer once it is
    // earned. An offer closed while its ad plays waits for the ad's answer.
    void WatchAd();
    // Takes the offer: closes, then runs the accept callback.
    void Accept();
    // Closes, then runs the booster callback: the game goes on without a revive.
    void UseBooster();

    void OnCreate() override;
    void OnClose() override;

private:
    void PayWithCoins();
    void Decline();
    // Stacks the visible offers under the message and fits the panel around them.
    void PlaceOffers();

    Subscription coinsClicked_;
    Subscription giveUpClicked_;
    Subscription boosterClicked_;
    Subscription adClicked_;
    bool watching_ = false;    // a rewarded ad for this offer is playing
    int32_t offer_ = 0;        // counts offers shown, so a late ad answer never takes a later one
};

}  // namespace Rimefold
