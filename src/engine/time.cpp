/*
 * Moves the shared frame clock on by one step and derives the scaled and unscaled times from it.
 */
#include "engine/time.h"

#include <algorithm>

namespace Rimefold {

void Time::SetTimeScale(float scale) { timeScale_ = std::max(0.0f, scale); }

void Time::Advance(double realSeconds) {
    // A negative step counts as zero, so the clocks never run backwards.
    realSeconds = std::max(0.0, realSeconds);
    realtime_ += realSeconds;
    unscaledDeltaTime_ = static_cast<float>(realSeconds);
    // Capped first, scaled second: a 1 s stall at scale 0.5 gives about 0.167 s.
    deltaTime_ = std::min(unscaledDeltaTime_, MaxDeltaTime) * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    ++frameCount_;
}

void Time::Reset() {
    deltaTime_ = 0.0f;
    unscaledDeltaTime_ = 0.0f;
    time_ = 0.0;
    unscaledTime_ = 0.0;
    realtime_ = 0.0;
    timeScale_ = 1.0f;
    frameCount_ = 0;
}

}  // namespace Rimefold
