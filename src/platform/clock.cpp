/*
 * Gives the program its current clock: the installed one, or a shared SystemClock when none is
 * installed. SystemClock takes UTC time from the wall clock and elapsed time from the steady
 * clock, counted from a start time fixed during static initialisation. Wall-clock changes
 * therefore move UtcNowTicks but not RealTimeSeconds.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

#include "platform/ticks.h"

namespace Rimefold {
namespace {

// Returns a reference to the pointer itself, so Install can assign through it.
const Clock*& Installed() {
    static const Clock* clock = nullptr;
    return clock;
}

const std::chrono::steady_clock::time_point& StartTime() {
    static const auto start = std::chrono::steady_clock::now();
    return start;
}

// Touch the start time while static objects are built, so real time counts from program start.
[[maybe_unused]] const auto& startTimeAtLaunch = StartTime();

}  // namespace

const Clock& Clock::Current() {
    static const SystemClock system;
    const Clock* clock = Installed();
    return clock != nullptr ? *clock : system;
}

// Stores only the pointer: the clock must live as long as it is installed, and nullptr brings back
// the system clock.
void Clock::Install(const Clock* clock) { Installed() = clock; }

int64_t SystemClock::UtcNowTicks() const {
    using Ticks100ns = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    // Precision finer than 100 ns is cut off before the Unix epoch is shifted to the epoch of
    // Ticks.
    const auto sinceUnix = std::chrono::duration_cast<Ticks100ns>(std::chrono::system_clock::now().time_since_epoch());
    return Ticks::UnixEpoch + sinceUnix.count();
}

int64_t SystemClock::LocalOffsetTicks(int64_t utcTicks) const {
    const int64_t unixSeconds = (utcTicks - Ticks::UnixEpoch) / Ticks::PerSecond;
    const std::time_t instant = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // An instant that cannot be converted counts as UTC.
    if (localtime_r(&instant, &local) == nullptr) return 0;
    // tm_gmtoff is in seconds east of UTC with daylight saving included: two hours ahead gives
    // 7200, which is then scaled to ticks.
    return static_cast<int64_t>(local.tm_gmtoff) * Ticks::PerSecond;
}

double SystemClock::RealTimeSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - StartTime()).count();
}

}  // namespace Rimefold
