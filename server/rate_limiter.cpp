/*
 * Limits requests per key by refilling a bucket from the time passed since its last use, so no
 * timer is needed; Take does it all under one lock.
 */
#include "server/rate_limiter.h"

#include <algorithm>
#include <cmath>

namespace Rimefold::Board {
namespace {

constexpr int64_t SweepEvery = 60'000'000;  // µs

}  // namespace

RateLimiter::RateLimiter(int32_t perMinute, int32_t burst)
    : perMicro_(std::max(1, perMinute) / 60e6), burst_(std::max(1, burst)) {}

int32_t RateLimiter::Take(const std::string& key, int64_t nowMicros) {
    const std::lock_guard lock(mutex_);
    if (nowMicros - lastSweep_ > SweepEvery) ForgetFull(nowMicros);
    auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, nowMicros});
    Bucket& b = it->second;
    if (!fresh) {
        // A clock that stepped back adds no tokens.
        b.tokens = std::min(burst_, b.tokens + static_cast<double>(std::max<int64_t>(0, nowMicros - b.at)) * perMicro_);
        b.at = nowMicros;
    }
    if (b.tokens >= 1) {
        b.tokens -= 1;
        return 0;
    }
    // At 6 a minute a token takes 10 s, so with 0.25 left the wait is 7.5 s, rounded up to 8.
    return static_cast<int32_t>(std::ceil((1 - b.tokens) / perMicro_ / 1e6));
}

void RateLimiter::ForgetFull(int64_t nowMicros) {
    lastSweep_ = nowMicros;
    std::erase_if(buckets_, [&](const auto& pair) {
        const Bucket& b = pair.second;
        return b.tokens + static_cast<double>(nowMicros - b.at) * perMicro_ >= burst_;
    });
}

}  // namespace Rimefold::Board
