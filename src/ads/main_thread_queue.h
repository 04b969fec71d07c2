// MainThreadQueue: the one door into the main thread for other threads.
//
// Any thread may Post an action; the main thread runs them with RunAll, in the
// order they were posted. The queue is the only state shared between threads,
// guarded by one mutex that is never held while an action runs, so an action
// may post further actions (they run in the same RunAll). An action that
// throws is logged and the next one runs.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace Rimefold {

class MainThreadQueue {
public:
    // Any thread. An empty action is ignored.
    void Post(std::function<void()> action);
    // Main thread: runs queued actions one by one until the queue is empty;
    // returns how many ran. Allocates nothing when the queue is empty.
    int RunAll();
    // Drops every waiting action without running it.
    void Clear();
    bool Empty() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> actions_;
};

}  // namespace Rimefold
