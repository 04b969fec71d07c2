// UIFeedback: the sounds and vibrations that the interface's own parts make
// (button clicks, toggles, popups opening).
//
// The audio layer is built on the tween engine (its fades are tweens), so the
// interface cannot call it directly; start-up plugs the audio manager and the
// haptics in here. Until it does, and in tests that leave it empty, the
// interface is silent.
#pragma once

#include <functional>

#include "ui/haptic_strength.h"
#include "ui/sfx.h"

namespace Rimefold {

class UIFeedback {
public:
    using SoundPlayer = std::function<void(Sfx, float pitch, float volume)>;
    using VibrationPlayer = std::function<void(HapticStrength)>;

    // Either may be empty (that feedback stays silent).
    static void Install(SoundPlayer sound, VibrationPlayer vibrate);

    static void Play(Sfx s, float pitch = 1.0f, float volume = 1.0f);
    static void Vibrate(HapticStrength strength);

private:
    static inline SoundPlayer sound_;
    static inline VibrationPlayer vibrate_;
};

}  // namespace Rimefold
