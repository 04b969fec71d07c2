// BrowserVibrator: the phone's vibration motor through the browser's Vibration API
// (navigator.vibrate), in the web build. Browsers offer length but no strength, and
// some (iOS) offer nothing: Open() then finds no vibrator and the game stays silent.
#pragma once

#include <memory>

#include "engine/vibrator.h"

namespace Rimefold {

class BrowserVibrator final : public Vibrator {
public:
    // Null when the browser has no vibration.
    static std::unique_ptr<Vibrator> Open();

    void Vibrate(HapticPulse pulse) override;

private:
    BrowserVibrator() = default;
};

}  // namespace Rimefold
