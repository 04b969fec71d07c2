// RecordingVibrator: a vibrator for tests. It keeps every pulse that reached it and
// can be told to fail, the way a broken phone vibrator does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/vibrator.h"

namespace Rimefold {

class RecordingVibrator final : public Vibrator {
public:
    // What the vibrator saw and how it behaves; shared so a test keeps reading it
    // after Haptics has taken ownership of the vibrator.
    struct Device {
        std::vector<HapticPulse> pulses;
        std::string failWith;  // when not empty, Vibrate throws VibratorError with this message
        int32_t failedCalls = 0;
    };

    explicit RecordingVibrator(std::shared_ptr<Device> device) : device_(std::move(device)) {}

    void Vibrate(HapticPulse pulse) override {
        if (!device_->failWith.empty()) {
            ++device_->failedCalls;
            throw VibratorError(device_->failWith);
        }
        device_->pulses.push_back(pulse);
    }

private:
    std::shared_ptr<Device> device_;
};

}  // namespace Rimefold
