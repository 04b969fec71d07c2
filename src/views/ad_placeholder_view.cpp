/*
 * Plays an imitation ad whose state is held by two fields: a non-empty `callback` means the card
 * is showing, and `counting` means the close button has not appeared yet. ShowFullscreen stores
 * the callback and starts the countdown, OnUpdate runs it down and then listens for the back key,
 * and Close answers the callback. The block on the interface outlasts the callback, until the
 * fade-out has finished.
 */
#include "views/ad_placeholder_view.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/frame_requests.h"
#include "engine/group.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "loc/loc.h"
#include "ui/tween_ext.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

constexpr float FadeInSeconds = 0.2f;
constexpr float FadeOutSeconds = 0.15f;

}  // namespace

void AdPlaceholderView::OnCreate() {
    if (fullscreen != nullptr) fullscreen->GetNode()->SetActive(false);
    if (banner != nullptr) banner->SetActive(false);
    if (closeButton != nullptr) closeClicked_ = closeButton->onClick.Subscribe([this] { Close(); });
}

float AdPlaceholderView::BannerPixels() const {
    if (banner == nullptr || !banner->ActiveSelf()) return 0.0f;
    const Canvas* canvas = banner->GetComponentInParent<Canvas>();
    const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    // Canvas units become pixels before the safe area's offset is added: a strip 60 high at scale
    // 2 with an offset of 30 gives 150.
    return banner->Size().y * scale + Screen::SafeArea().y;
}

void AdPlaceholderView::SetBanner(bool on) {
    if (banner != nullptr) banner->SetActive(on);
}

void AdPlaceholderView::ShowFullscreen(bool isRewarded, std::function<void(bool earned)> done) {
    // One card at a time: an ad still on screen is answered as not watched.
    if (std::function<void(bool)> earlier = std::exchange(callback, {})) earlier(false);
    // `done` must hold a function, since Showing() tests nothing else.
    callback = std::move(done);
    rewarded = isRewarded;
    if (fullscreen != nullptr) {
        Node* node = fullscreen->GetNode();
        // Stops a fade-out still running from Close; its completion would hide the node and lift
        // the block under the new card.
        Tween::Kill(fullscreen);
        node->SetActive(true);
        node->SetAsLastSibling();
        fullscreen->alpha = 0.0f;
        TweenExt::TweenAlpha(fullscreen, 1.0f, FadeInSeconds, Ease::OutQuad);
    }
    if (card != nullptr) {
        Tween::Kill(card);
        card->SetLocalScale(0.85f);
        TweenExt::TweenScale(card, 1.0f, 0.3f, Ease::OutBack);
    }
    if (title != nullptr) title->text = Loc::Get(isRewarded ? "ad_placeholder_rewarded" : "ad_placeholder_interstitial");
    counting = true;
    total = isRewarded ? RewardedSeconds : InterstitialSeconds;
    remaining = total;
    if (closeButton != nullptr) closeButton->GetNode()->SetActive(false);
    UpdateCountdown();
    BlockInterface(true);
}

bool AdPlaceholderView::CanClose() const { return Showing() && !counting; }

void AdPlaceholderView::OnUpdate() {
    if (!Showing()) return;
    if (counting) {
        remaining -= Time::UnscaledDeltaTime();
        if (remaining <= 0.0f) {
            // Cleared before UpdateCountdown runs, so the full ring and the done text appear in
            // the same frame as the button.
            counting = false;
            if (closeButton != nullptr) {
                Node* node = closeButton->GetNode();
                node->SetActive(true);
                Tween::Kill(node);
                node->SetLocalScale(0.6f);
                TweenExt::TweenScale(node, 1.0f, 0.25f, Ease::OutBack);
            }
        }
        UpdateCountdown();
        FrameRequests::Continue();  // the ring fills smoothly
        return;
    }
    if (Input::BackPressed()) Close();
}

void AdPlaceholderView::UpdateCountdown() {
    // With 1.2 of 3 seconds left the ring is 1 - 0.4 = 0.6 full.
    if (ring != nullptr) ring->fillAmount = counting && total > 0.0f ? std::clamp(1.0f - remaining / total, 0.0f, 1.0f) : 1.0f;
    if (countdown == nullptr) return;
    if (counting) {
        // A started second counts as a whole one.
        const int seconds = std::max(0, static_cast<int>(std::ceil(remaining)));
        countdown->text = std::to_string(seconds);
        return;
    }
    countdown->text = Loc::Get(rewarded ? "ad_placeholder_reward_ready" : "ad_placeholder_done");
}

void AdPlaceholderView::Close() {
    if (!Showing()) return;
    if (fullscreen != nullptr) {
        Group* group = fullscreen;
        Tween::Kill(group);
        TweenExt::TweenAlpha(group, 0.0f, FadeOutSeconds, Ease::OutQuad).OnComplete([this, group] {
            group->GetNode()->SetActive(false);
            BlockInterface(false);
        });
    } else {
        BlockInterface(false);
    }
    counting = false;
    // The callback is emptied first and called last: it may start another ad, whose ShowFullscreen
    // then finds the fade-out already made and can kill it.
    std::function<void(bool)> taken = std::exchange(callback, {});
    taken(rewarded);
}

void AdPlaceholderView::BlockInterface(bool on) {
    // `blocking_` lets this view hold at most one of the manager's counts, so an ad begun during a
    // fade-out does not block twice. It changes only when a manager was there to count.
    if (blocking_ == on) return;
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr) return;
    blocking_ = on;
    ui->Block(on);
}

}  // namespace Rimefold
