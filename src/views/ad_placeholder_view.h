// AdPlaceholderView: the game's own imitation of advertising, drawn when no
// ad network is installed: a full-screen card that counts down before its
// close button appears (3 s for a rewarded ad, 1.5 s for an interstitial),
// and a banner strip at the bottom of the screen.
//
// The scene builds it on the canvas, above every screen and popup, and sets
// the references below before the first frame. While the card shows, input
// to the interface under it is blocked (the back key included); once it can
// be closed, the back key closes it like the close button.
#pragma once

#include <functional>

#include "ads/ad_placeholder.h"
#include "engine/behaviour.h"
#include "platform/event.h"

namespace Rimefold {

class Button;
class Group;
class Image;
class Label;
class Node;

class AdPlaceholderView : public Behaviour, public AdPlaceholder {
public:
    static constexpr float RewardedSeconds = 3.0f;
    static constexpr float InterstitialSeconds = 1.5f;

    Group* fullscreen = nullptr;  // covers the screen, hidden while no ad shows
    Node* card = nullptr;         // optional: pops in when shown
    Label* title = nullptr;
    Label* countdown = nullptr;   // optional: seconds left, then the done text
    Image* ring = nullptr;        // optional: a radial fill that closes as the countdown runs
    Button* closeButton = nullptr;
    Node* banner = nullptr;       // the bottom strip, hidden until asked for

    std::function<void(bool earned)> callback;
    bool rewarded = false;
    float remaining = 0.0f;  // seconds of unscaled time before the close button shows
    float total = 0.0f;      // the countdown's full length
    bool counting = false;

    void ShowFullscreen(bool isRewarded, std::function<void(bool earned)> done) override;
    void SetBanner(bool on) override;
    float BannerPixels() const override;
    // Fades the card out and answers the callback with `rewarded`.
    void Close();
    bool Showing() const { return static_cast<bool>(callback); }
    bool CanClose() const;

    void OnCreate() override;
    void OnUpdate() override;

private:
    void UpdateCountdown();
    void BlockInterface(bool on);

    Subscription closeClicked_;
    bool blocking_ = false;
};

}  // namespace Rimefold
