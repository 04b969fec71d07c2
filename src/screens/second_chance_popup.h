// SecondChancePopup: offers to continue a lost game, for coins or a rewarded
// ad. Each offer is answered exactly once: taking it runs the accept callback;
// giving up, the back key or any other close runs the decline callback.
#pragma once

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
    std::function<void()> accept;
    std::function<void()> decline;
    // The offer has been answered.
    bool handled = false;

    Navigator* nav = nullptr;

    // outOfMoves: the move limit ran out (false: the board is stuck).
    void Show(bool outOfMoves, std::function<void()> onAccept, std::function<void()> onDecline);
    // Takes the offer: closes, then runs the accept callback.
    void Accept();

    void OnCreate() override;
    void OnClose() override;

private:
    void PayWithCoins();

    Subscription coinsClicked_;
    Subscription giveUpClicked_;
};

}  // namespace Rimefold
