// The time the board judges dates by: microseconds since 1970 in UTC.
#pragma once

#include <chrono>
#include <cstdint>

namespace Rimefold::Board {

inline int64_t WallClockMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace Rimefold::Board
