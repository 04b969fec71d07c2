// RecordingVibrator: a vibrator for tests. It keeps every pulse that reached it and
// can be told to fail, the way a broken phone vibrator does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/vibrator.h"

namespace Rimefold {

class RecordingVibrator final : public Vibrator {
public:
    // What the vibrator saw and how it behaves; shared so a test keeps reading it
    // after Haptics has taken ownership of the vibrator.
    struct Log {
        std::vector<HapticPulse> pulses;
        std::string failWith;  // when not empty, Vibrate throws VibratorError with this message
        int32_t failedCalls = 0;
    };

    explicit RecordingVibrator(std::shared_ptr<Log> log) : log_(std::move(log)) {}

    void Vibrate(HapticPulse pulse) override {
        if (!log_->failWith.empty()) {
            ++log_->failedCalls;
            throw VibratorError(log_->failWith);
        }
        log_->pulses.push_back(pulse);
    }

private:
    std::shared_ptr<Log> log_;
};

}  // namespace Rimefold
