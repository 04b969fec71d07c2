/*
 * Collects one frame's requests for later frames in plain statics, while wakes from other threads
 * go through an atomic flag and a mutex-guarded callback.
 */
#include "engine/frame_requests.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace Rimefold {
namespace {

std::mutex& WakerMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<void()>& Waker() {
    static std::function<void()> waker;
    return waker;
}

}  // namespace

// Counts from the frame's start, and the earliest request wins: at now_ 10, After(3) then After(1)
// leaves 11.
void FrameRequests::After(double seconds) { nextAt_ = std::min(nextAt_, now_ + std::max(0.0, seconds)); }

void FrameRequests::Wake() {
    woken_ = true;
    // Held through the call, so the waker must not itself call Wake or SetWaker.
    const std::lock_guard lock(WakerMutex());
    if (Waker()) Waker()();
}

bool FrameRequests::IdleMotionPlays() { return now_ - settledAt_ < IdleMotionSeconds; }

void FrameRequests::BeginFrame(double realtime) {
    // The previous frame's motion counts up to this frame: the screen settles once it stops.
    if (moving_) settledAt_ = realtime;
    now_ = realtime;
    moving_ = false;
    // Idle motion is cleared without touching settledAt_, so it cannot prolong itself.
    idleMoving_ = false;
    nextAt_ = std::numeric_limits<double>::infinity();
}

void FrameRequests::SetWaker(std::function<void()> waker) {
    const std::lock_guard lock(WakerMutex());
    Waker() = std::move(waker);
}

// The installed waker stays.
void FrameRequests::Reset() {
    moving_ = false;
    idleMoving_ = false;
    now_ = 0.0;
    nextAt_ = std::numeric_limits<double>::infinity();
    settledAt_ = 0.0;
    woken_ = false;
}

}  // namespace Rimefold
