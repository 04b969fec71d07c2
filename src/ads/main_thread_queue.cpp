/*
 * Hands actions from posting threads to the thread that calls RunAll, through one locked deque.
 * Post appends and then wakes the frame loop; RunAll takes actions from the front until it finds
 * none.
 */
#include "ads/main_thread_queue.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/frame_requests.h"
#include "platform/log.h"

namespace Rimefold {

void MainThreadQueue::Post(std::function<void()> action) {
    if (!action) return;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        actions_.push_back(std::move(action));
    }
    FrameRequests::Wake();  // the frame loop may be resting
}

int MainThreadQueue::RunAll() {
    int ran = 0;
    for (;;) {
        std::function<void()> action;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (actions_.empty()) return ran;
            // Moved out and popped under the lock, then run after its release, so an action that
            // calls Post does not deadlock.
            action = std::move(actions_.front());
            actions_.pop_front();
        }
        ++ran;
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error(std::string("[Ads] A queued action threw: ") + e.what());
        } catch (...) {
            Log::Error("[Ads] A queued action threw an unknown exception");
        }
    }
}

void MainThreadQueue::Clear() {
    // Declared outside the locked scope, so the dropped actions are destroyed after the mutex is
    // released and their destructors may use the queue.
    std::deque<std::function<void()>> dropped;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(actions_);
    }
}

bool MainThreadQueue::Empty() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return actions_.empty();
}

}  // namespace Rimefold
