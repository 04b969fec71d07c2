// RetrySchedule: when a submission that found no answer (or a busy board) is sent again:
// after 2 s, then twice as long each time up to 5 minutes, or later when the board
// asked for that (Retry-After); an answer starts it afresh.
#pragma once

#include <cstdint>
#include <optional>

namespace Rimefold {

class RetrySchedule {
public:
    static constexpr double FirstSeconds = 2.0;
    static constexpr double MostSeconds = 300.0;

    // May a request go at `now` (seconds on any steady clock)?
    bool Due(double now) const { return now >= next_; }
    // The request failed at `now`; the board may have said how long to wait.
    void Failed(double now, std::optional<int> retryAfterSeconds = std::nullopt);
    // The board answered: the next request may go at once.
    void Answered();
    int32_t Failures() const { return failures_; }
    double Next() const { return next_; }

private:
    int32_t failures_ = 0;
    double next_ = 0.0;
};

}  // namespace Rimefold
