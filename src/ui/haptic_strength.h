// HapticStrength: the three vibration strengths and the pulse each one makes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/haptic_pulse.h"

namespace Rimefold {

enum class HapticStrength : int32_t {
    Light = 0,
    Medium = 1,
    Heavy = 2,
};

inline constexpr std::array<HapticPulse, 3> HapticPulses = {{
    {12, 60},   // Light: presses, toggles, lifting and placing a piece
    {25, 140},  // Medium: small clears, the pick booster, rewards
    {45, 255},  // Heavy: clears of three lines or more
}};
static_assert(HapticPulses.size() == static_cast<size_t>(HapticStrength::Heavy) + 1, "one pulse per strength");

// The pulse of s; a value outside the enumeration gets the Light pulse.
constexpr HapticPulse PulseFor(HapticStrength s) {
    const auto index = static_cast<int32_t>(s);
    if (index < 0 || index >= static_cast<int32_t>(HapticPulses.size())) return HapticPulses[0];
    return HapticPulses[static_cast<size_t>(index)];
}

}  // namespace Rimefold
