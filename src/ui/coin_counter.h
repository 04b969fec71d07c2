// CoinCounter: a coin balance label that follows the wallet. The first value
// it shows appears at once; later changes count to the new balance over 0.6 s,
// and a rise pops the coin icon.
#pragma once

#include <cstdint>
#include <string>

#include "engine/behaviour.h"
#include "engine/geometry.h"
#include "platform/event.h"
#include "ui/tween.h"

namespace Rimefold {

class Label;
class Node;

class CoinCounter : public Behaviour {
public:
    Label* label = nullptr;
    Node* icon = nullptr;      // may be null
    bool shortFormat = true;   // "12.3K" rather than "12,345"
    int64_t shown = -1;        // the value on screen; −1 before the first
    TweenHandle tween;         // the running count

    void Set(int64_t value, bool instant);
    // Wallet.CoinsChanged while enabled.
    void OnChanged(int64_t value) { Set(value, false); }
    std::string Fmt(int64_t v) const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(int64_t value);

    Subscription coinsChanged_;
    Vec3 iconRest_{1.0f, 1.0f, 1.0f};
};

}  // namespace Rimefold
