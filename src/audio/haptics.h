// Haptics: short vibrations for touches and game events.
//
// Vibrates only while the player's vibration setting is on (on when no player
// record is loaded). The first failure of the vibrator logs one warning and keeps
// vibration off for the rest of the run. Main thread only.
#pragma once

#include "ui/haptic_strength.h"
#include "engine/vibrator.h"

namespace Rimefold {

class Haptics {
public:
    // Vibrates once with the pulse of s, or does nothing (setting off, no vibrator,
    // an earlier failure). Never throws.
    static void Play(HapticStrength s);

    // Installs the platform's way of finding its vibrator; call once at start-up,
    // before the first Play. It starts afresh: the old vibrator is released and an
    // earlier failure forgotten, as on a new start. Without a lookup Play is silent.
    static void UseVibrators(VibratorLookup lookup);

private:
    static bool On();
    static Vibrator* TheVibrator();
    static void Fail(const std::exception& e);
};

}  // namespace Rimefold
