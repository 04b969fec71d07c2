/*
 * Answers a day's top list from memory while the kept copy is fresh, and otherwise reads it
 * through fetch and keeps it. Hits share the lock, while storing and Forget take it alone. The
 * generation number ties them together: Forget raises it, so a fetch that began earlier still
 * answers its caller but is not kept.
 */
#include "server/top_cache.h"

#include <algorithm>
#include <mutex>

namespace Rimefold::Board {
namespace {

// A limit of zero or less gives no entries and one past the end gives them all; total stays that
// of the whole list.
Standing FirstOf(const Standing& top, int32_t limit) {
    Standing s{top.total, std::nullopt, {}};
    const auto count = std::min(top.entries.size(), static_cast<size_t>(std::max(0, limit)));
    s.entries.assign(top.entries.begin(), top.entries.begin() + static_cast<std::ptrdiff_t>(count));
    return s;
}

}  // namespace

Standing TopCache::Top(int64_t day, int32_t limit, int64_t nowMicros, const std::function<Standing()>& fetch) {
    uint64_t generation = 0;
    {
        const std::shared_lock lock(mutex_);
        generation = generation_;
        const auto it = days_.find(day);
        if (it != days_.end() && it->second.generation == generation && nowMicros - it->second.fetched < MaxAge &&
            nowMicros >= it->second.fetched)
            return FirstOf(it->second.top, limit);
    }
    // Runs without the lock, so a slow read holds up no other caller; two callers that miss
    // together both fetch.
    Standing top = fetch();
    Standing answer = FirstOf(top, limit);
    const std::unique_lock lock(mutex_);
    // A change since the fetch began makes what was read too old to keep.
    if (generation == generation_) {
        if (days_.size() > 16) days_.clear();  // only the few open dates are read often
        days_[day] = {std::move(top), nowMicros, generation};
    }
    return answer;
}

void TopCache::Forget() {
    const std::unique_lock lock(mutex_);
    ++generation_;
    days_.clear();
}

}  // namespace Rimefold::Board
