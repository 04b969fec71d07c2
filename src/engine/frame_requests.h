// FrameRequests: what the next frames are for. The game's loop draws at its
// frame rate only while something on screen moves; otherwise it draws nothing
// and waits for input, for the earliest time something asked to be looked at
// again, or for a wake from another thread. Whatever moves asks again every
// frame it moves (as a browser's animation frame is asked for), so forgetting
// to stop can never hold the loop awake.
//
// Idle motion (a pulse, a bob) moves like anything else but leaves the screen
// settled: it plays for IdleMotionSeconds after the screen settles or after
// input, then rests, and the loop goes quiet.
#pragma once

#include <atomic>
#include <functional>
#include <limits>

namespace Rimefold {

class FrameRequests {
public:
    static constexpr double IdleMotionSeconds = 5.0;

    // Something moves: the next frame comes at the frame rate.
    static void Continue() { moving_ = true; }
    // An idle motion moves: the next frame comes too, but the screen counts as settled.
    static void ContinueIdle() { idleMoving_ = true; }
    // Something changes `seconds` from now (a countdown's next number, a timer's end).
    static void After(double seconds);
    // Any thread: a frame as soon as possible (a worker's result waits to be taken).
    static void Wake();
    // Whether idle motion plays this frame.
    static bool IdleMotionPlays();

    // Engine only. A frame begins at `realtime` (Time::RealtimeSinceStartup):
    // requests made from here on are for the frames after it.
    static void BeginFrame(double realtime);
    // Engine only: this frame handles input.
    static void NoteInput() { settledAt_ = now_; }
    // After the frame: whether the next frame comes at the frame rate.
    static bool Moving() { return moving_ || idleMoving_; }
    // After the frame: the real time of the earliest frame asked for, or infinity.
    static double NextAt() { return nextAt_; }
    // Takes a wake from another thread: true when one came since the last call.
    static bool TakeWake() { return woken_.exchange(false); }
    // What a wake also calls, from the waking thread: the backend's way to end its wait.
    static void SetWaker(std::function<void()> waker);
    static void Reset();

private:
    static inline bool moving_ = false;
    static inline bool idleMoving_ = false;
    static inline double now_ = 0.0;
    static inline double nextAt_ = std::numeric_limits<double>::infinity();
    static inline double settledAt_ = 0.0;  // the last frame with input or motion
    static inline std::atomic<bool> woken_ = false;
};

}  // namespace Rimefold
