// Token buckets per key (a player id's hash, an address): each key may make `burst`
// requests at once and `perMinute` a minute after that. Keys idle long enough to be full
// again are forgotten, so the table stays as small as the keys that are active.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Rimefold::Board {

class RateLimiter {
public:
    RateLimiter(int32_t perMinute, int32_t burst);

    // 0 when the request may go ahead (and is counted); else the whole seconds to wait.
    int32_t Take(const std::string& key, int64_t nowMicros);

private:
    struct Bucket {
        double tokens = 0;
        int64_t at = 0;
    };
    void ForgetFull(int64_t nowMicros);

    double perMicro_;
    double burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    int64_t lastSweep_ = 0;
};

}  // namespace Rimefold::Board
