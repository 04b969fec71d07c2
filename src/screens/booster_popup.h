// BoosterPopup: offered when the player taps a booster with none left. It
// explains the booster and sells a pack for coins, or gives boosters for a
// rewarded ad; after a successful buy it closes itself and runs the game
// screen's continuation, which arms or applies the booster at once.
//
// One tap buys one pack: once a buy succeeds the popup refuses further buys
// until it is shown again. Closing without buying runs nothing.
// The scene sets every reference and `nav` before the first frame.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "config/booster.h"
#include "platform/event.h"
#include "ui/ui_popup.h"

namespace Rimefold {

class Button;
class Image;
class Label;
class Navigator;
struct Sprite;

class BoosterPopup : public UIPopup {
public:
    static constexpr float CloseDelay = 0.25f;

    Image* icon = nullptr;
    std::array<const Sprite*, BoosterCount> icons{};  // indexed by Booster
    Label* titleLabel = nullptr;
    Label* messageLabel = nullptr;
    Button* buyButton = nullptr;
    Label* buyLabel = nullptr;
    Label* priceLabel = nullptr;
    Button* adButton = nullptr;
    Label* adLabel = nullptr;
    Booster booster = Booster::Turn;
    std::function<void()> bought;
    bool closing = false;

    // Rewarded ads, filled by the scene from the ads manager (tests script
    // them). Either empty: the ad button stays hidden. showRewarded answers on
    // the main thread whether the reward was earned.
    std::function<bool()> rewardedReady;
    std::function<void(std::function<void(bool earned)>)> showRewarded;

    Navigator* nav = nullptr;  // openShop, once the shop exists

    // "turn", "pick" or "refresh": the stem of the booster's string keys.
    static std::string_view Key(Booster b);

    // Fills and opens the popup; onBought runs after a successful buy, once the popup has closed.
    void Show(Booster b, std::function<void()> onBought);
    // Buys a pack with coins, or asks whether to visit the shop when the balance is short.
    void Buy();
    // Asks for a rewarded ad and gives its boosters once when it was watched to
    // the end, also when the popup was closed meanwhile.
    void WatchAd();

    void OnCreate() override;

private:
    void Done();

    Subscription buyClicked_;
    Subscription adClicked_;
};

}  // namespace Rimefold
