// BackgroundWriter: hands texts to a function that writes them on a thread of
// its own, so that a write that waits for the disk (a sync can take a tenth of
// a second on a busy phone) never holds up a frame.
//
// Only the newest text matters: one given while another waits replaces it.
// Builds without threads (RIMEFOLD_NO_THREADS), or where no thread can be
// started, write at once in Write(). Every call from one thread (the main one).
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace Rimefold {

class BackgroundWriter {
public:
    // Writes `text`; false with the reason in `error` when it could not.
    using WriteFunction = std::function<bool(const std::string& text, std::string* error)>;

    explicit BackgroundWriter(WriteFunction write);
    // Writes what is still waiting, then stops.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    void Write(std::string text);
    // Returns once every text given has been written (or has failed).
    void Wait();
    struct Outcome {
        bool written = false;
        std::string error;  // why not
    };
    // The last write that finished since the last call; nothing when none did.
    std::optional<Outcome> TakeOutcome();

private:
    void Work();
    void WriteNow(const std::string& text);

    WriteFunction write_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<std::string> waiting_;
    bool writing_ = false;
    std::optional<Outcome> outcome_;
    bool stop_ = false;
    std::thread worker_;  // last: started once everything above exists
};

}  // namespace Rimefold
