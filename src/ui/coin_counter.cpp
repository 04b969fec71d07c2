/*
 * Turns wallet events into a running number: each event goes through Set, which either shows the
 * balance at once or starts a tween that calls Show at every step. The subscription lasts only
 * while the component is enabled.
 */
#include "ui/coin_counter.h"

#include <algorithm>

#include "data/save_manager.h"
#include "data/wallet.h"
#include "engine/label.h"
#include "engine/node.h"
#include "loc/loc.h"
#include "ui/tween_ext.h"

namespace Rimefold {

void CoinCounter::OnCreate() {
    if (icon != nullptr) iconRest_ = icon->LocalScale();
}

void CoinCounter::OnEnable() {
    coinsChanged_ = Wallet::CoinsChanged.Subscribe([this](int64_t coins) { OnChanged(coins); });
    // Changes made while disabled were not heard, so the current balance is shown without
    // counting.
    if (SaveManager::Data() != nullptr) Set(Wallet::Coins(), true);
}

void CoinCounter::OnDisable() { coinsChanged_.Reset(); }

std::string CoinCounter::Fmt(int64_t v) const { return shortFormat ? Loc::Short(v) : Loc::Number(v); }

void CoinCounter::Show(int64_t value) {
    shown = value;
    if (label != nullptr) label->text = Fmt(value);
}

void CoinCounter::Set(int64_t value, bool instant) {
    tween.Kill();
    if (instant || shown < 0) {
        Show(value);
        return;
    }
    if (value > shown && icon != nullptr) {
        // Settle a pop still in flight first, or quick rises would ratchet the icon's size up.
        Tween::Kill(icon);
        icon->SetLocalScale(iconRest_);
        TweenExt::Punch(icon, 0.25f, 0.35f);
    }
    // An interrupted count resumes from the number on screen: from 100 to 200, progress 0.5 shows
    // 150.
    const int64_t from = shown;
    tween = Tween::To(label, 0.6f, [this, from, value](float k) {
                const double progress = std::clamp(static_cast<double>(k), 0.0, 1.0);
                Show(static_cast<int64_t>(static_cast<double>(from) + static_cast<double>(value - from) * progress));
            })
                .SetEase(Ease::OutCubic)
                .OnComplete([this, value] { Show(value); });
}

}  // namespace Rimefold
