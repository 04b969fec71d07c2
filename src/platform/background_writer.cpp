/*
 * Writes texts on one worker thread, through a slot that holds only the newest. Write fills the
 * slot and wakes the worker, Work empties it and calls WriteNow, and WriteNow leaves the result
 * for TakeOutcome. One mutex guards the slot, both flags and the result; it is released during the
 * write itself, so Write can fill the slot meanwhile.
 */
#include "platform/background_writer.h"

#include <system_error>
#include <utility>

#include "platform/log.h"
#include "platform/thread_priority.h"

namespace Rimefold {

BackgroundWriter::BackgroundWriter(WriteFunction write) : write_(std::move(write)) {
#if !defined(RIMEFOLD_NO_THREADS)
    try {
        worker_ = std::thread([this] { Work(); });
    } catch (const std::system_error& e) {
        Log::Info(std::string("[Prefs] no thread for saving, saves are written at once: ") + e.what());
    }
#endif
}

BackgroundWriter::~BackgroundWriter() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // The join lasts until Work has written what was waiting; without a thread there is nothing to
    // join.
    if (worker_.joinable()) worker_.join();
}

void BackgroundWriter::Write(std::string text) {
    if (!worker_.joinable()) {
        WriteNow(text);
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        waiting_ = std::move(text);
    }
    wake_.notify_one();
}

void BackgroundWriter::Wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !waiting_ && !writing_; });
}

std::optional<BackgroundWriter::Outcome> BackgroundWriter::TakeOutcome() {
    const std::lock_guard lock(mutex_);
    return std::exchange(outcome_, std::nullopt);
}

void BackgroundWriter::WriteNow(const std::string& text) {
    Outcome outcome;
    outcome.written = write_(text, &outcome.error);
    const std::lock_guard lock(mutex_);
    outcome_ = std::move(outcome);
}

void BackgroundWriter::Work() {
    LowerThisThreadPriority();
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || waiting_; });
        // What is waiting at the stop is still written: it is the player's latest save.
        if (!waiting_) return;
        const std::string text = std::move(*waiting_);
        // A moved-from optional still holds a value, so without the reset the loop would write
        // again.
        waiting_.reset();
        // Set before the lock is released: the slot is already empty, so Wait would otherwise
        // return in the middle of the write.
        writing_ = true;
        lock.unlock();
        WriteNow(text);
        lock.lock();
        writing_ = false;
        idle_.notify_all();
    }
}

}  // namespace Rimefold
