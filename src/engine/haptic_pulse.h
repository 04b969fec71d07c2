// HapticPulse: one vibration of the device's motor.
#pragma once

#include <cstdint>

namespace Rimefold {

// Its length and its amplitude on the phone's scale of 1 to 255.
struct HapticPulse {
    int32_t milliseconds = 0;
    int32_t amplitude = 0;
};

}  // namespace Rimefold
