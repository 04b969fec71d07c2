// Time: the frame clock. Scaled time follows TimeScale (0 pauses it) and a
// scaled frame never exceeds MaxDeltaTime, so a stall does not fling scaled
// motion; unscaled time is real frame time, uncapped, so timers measured in
// real seconds (minimum display times, delays) stay true after a stall.
#pragma once

#include <cstdint>

namespace Rimefold {

class Time {
public:
    static float DeltaTime() { return deltaTime_; }          // scaled seconds of this frame
    static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
    static double TimeSinceStart() { return time_; }          // scaled seconds
    static double UnscaledTimeSinceStart() { return unscaledTime_; }
    // Real seconds since the engine started, as of this frame.
    static double RealtimeSinceStartup() { return realtime_; }
    static float TimeScale() { return timeScale_; }
    static void SetTimeScale(float scale);  // negative values become 0
    static int64_t FrameCount() { return frameCount_; }

    static constexpr float MaxDeltaTime = 1.0f / 3.0f;

    // Engine only: starts a new frame that took `realSeconds`.
    static void Advance(double realSeconds);
    // Engine only: back to zero, as at start-up.
    static void Reset();

private:
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline double realtime_ = 0.0;
    static inline float timeScale_ = 1.0f;
    static inline int64_t frameCount_ = 0;
};

}  // namespace Rimefold
