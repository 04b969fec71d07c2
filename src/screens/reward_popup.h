// RewardPopup: coins received. Shows everything pending with a title; its
// claim button moves the coins to the balance. Closed any other way, the coins
// stay pending and the home screen offers them again.
#pragma once

#include <cstdint>
#include <string>

#include "platform/event.h"
#include "ui/tween.h"
#include "screens/burst_hooks.h"
#include "ui/ui_popup.h"

namespace Rimefold {

class Button;
class Label;
class Node;

class RewardPopup : public UIPopup {
public:
    Label* titleLabel = nullptr;
    Label* coinsLabel = nullptr;
    Node* rays = nullptr;  // turns behind the icon while open
    Node* icon = nullptr;
    Button* claimButton = nullptr;
    BurstHooks burst;

    // Makes `coins` pending, then ShowPending(title).
    void Show(int64_t coins, const std::string& title);
    // Shows the sum of all pending coins; `title` is already localized.
    void ShowPending(const std::string& title);
    void Claim();

    void OnCreate() override;
    void OnClose() override;

private:
    Subscription claimClicked_;
    TweenHandle closing_;  // the short wait between a claim and the close
};

}  // namespace Rimefold
