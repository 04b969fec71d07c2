// Vibrator: the device's vibration motor. Each platform has one implementation
// (SDL's haptic API on phones, a silent one on desktops, a recording one in
// tests); the audio layer's Haptics owns the one it finds.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>

#include "engine/haptic_pulse.h"

namespace Rimefold {

// What a vibrator throws when the device refuses; Haptics then turns vibration off.
class VibratorError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Vibrator {
public:
    virtual ~Vibrator() = default;

    // Starts one pulse and returns at once. Throws VibratorError (or any
    // std::exception) when the device fails.
    virtual void Vibrate(HapticPulse pulse) = 0;
};

// Finds the device's vibrator: null when the device has none. May throw when the
// lookup itself fails. Called on first use and again while it keeps giving null.
using VibratorLookup = std::function<std::unique_ptr<Vibrator>()>;

}  // namespace Rimefold
