// The top 100 of each date, kept for a moment: the most read list changes far less often
// than it is read. A change made through this server empties it at once, so its own
// players never see their entry missing; other servers' changes show within MaxAge.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <shared_mutex>

#include "server/board_store.h"

namespace Rimefold::Board {

class TopCache {
public:
    static constexpr int32_t Size = 100;
    static constexpr int64_t MaxAge = 1'000'000;  // µs

    // The first limit entries of day's top; read through fetch (the top Size) when stale.
    Standing Top(int64_t day, int32_t limit, int64_t nowMicros, const std::function<Standing()>& fetch);
    void Forget();

private:
    struct Kept {
        Standing top;
        int64_t fetched = 0;
        uint64_t generation = 0;
    };
    std::shared_mutex mutex_;
    std::map<int64_t, Kept> days_;
    uint64_t generation_ = 1;
};

}  // namespace Rimefold::Board
