/*
 * Presents pending coins and moves them to the balance when the player claims them. Show adds to
 * the pending sum before ShowPending reads it, so the label covers earlier unclaimed coins too.
 * Claim pays at once but closes after a short delay, and OnClose stops the endless ray animation.
 */
#include "screens/reward_popup.h"

#include "audio/audio_manager.h"
#include "audio/haptics.h"
#include "data/player_data.h"
#include "data/save_manager.h"
#include "data/wallet.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/node.h"
#include "loc/loc.h"
#include "ui/accessibility.h"
#include "ui/tween_ext.h"

namespace Rimefold {
namespace {

constexpr Color SparkleGold{1.0f, 0.85f, 0.25f, 1.0f};

}  // namespace

void RewardPopup::OnCreate() {
    UIPopup::OnCreate();
    if (claimButton != nullptr) claimClicked_ = claimButton->onClick.Subscribe([this] { Claim(); });
}

void RewardPopup::Show(int64_t coins, const std::string& title) {
    Wallet::SetPending(coins, "reward");
    ShowPending(title);
}

void RewardPopup::ShowPending(const std::string& title) {
    const PlayerData* data = SaveManager::Data();
    if (titleLabel != nullptr) titleLabel->text = title;
    if (coinsLabel != nullptr) coinsLabel->text = "+" + Loc::Number(data != nullptr ? data->pendingCoins : 0);
    Open();
    AudioManager::Play(Sfx::Reward);
    if (rays != nullptr) {
        Tween::Kill(rays);
        rays->SetRotation(0.0f);
        Node* turning = rays;
        // One linear turn takes 12 seconds and repeats without end. It finishes at -360 degrees,
        // the same angle as 0, so the restart does not show.
        Tween::To(turning, 12.0f, [turning](float k) { turning->SetRotation(-360.0f * k); })
            .SetEase(Ease::Linear)
            .SetLoops(-1);
    }
    if (icon != nullptr) {
        Tween::Kill(icon);
        if (Accessibility::ReducedMotion()) {
            // The scale is set outright because the tween killed above may have left the icon part
            // grown.
            icon->SetLocalScale(1.0f);
        } else {
            icon->SetLocalScale(0.0f);
            TweenExt::TweenScale(icon, 1.0f, 0.6f, Ease::OutElastic).SetDelay(0.1f);
        }
    }
}

void RewardPopup::Claim() {
    // While the delayed close is pending, further clicks are ignored, so sounds, haptics and
    // sparkles do not repeat.
    if (closing_.IsPlaying()) return;
    Wallet::ClaimPending();
    AudioManager::Play(Sfx::Coins);
    Haptics::Play(HapticStrength::Medium);
    if (icon != nullptr) burst.Sparkles(icon->WorldPosition(), SparkleGold, 20, 700.0f);
    closing_ = Tween::Delay(this, 0.25f, [this] { Close(); });
}

void RewardPopup::OnClose() {
    if (rays != nullptr) Tween::Kill(rays);
}

}  // namespace Rimefold
