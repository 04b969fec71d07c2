// SilentVibrator: the vibrator of machines without one (desktops); every pulse is
// accepted and does nothing.
#pragma once

#include "engine/vibrator.h"

namespace Rimefold {

class SilentVibrator final : public Vibrator {
public:
    void Vibrate(HapticPulse) override {}
};

}  // namespace Rimefold
