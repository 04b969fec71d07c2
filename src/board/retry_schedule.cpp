/*
 * Counts failures in a row to space out retries.
 */
#include "board/retry_schedule.h"

#include <algorithm>
#include <cmath>

namespace Rimefold {

void RetrySchedule::Failed(double now, std::optional<int> retryAfterSeconds) {
    // The count is read before it grows: waits run 2, 4, 8 up to 256, then 300.
    const double wait = std::min(MostSeconds, FirstSeconds * std::ldexp(1.0, std::min(failures_, 16)));
    failures_ = std::min(failures_ + 1, 1000);
    // The board's wish may exceed that cap, up to one hour.
    const double asked = retryAfterSeconds ? std::clamp(static_cast<double>(*retryAfterSeconds), 0.0, 3600.0) : 0.0;
    next_ = now + std::max(wait, asked);
}

void RetrySchedule::Answered() {
    failures_ = 0;
    next_ = 0.0;
}

}  // namespace Rimefold
