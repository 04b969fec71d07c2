// The board's HTTP API v1 as plain requests and answers, apart from any HTTP library:
// routing, the checks of every field, rate limits, and the JSON of every answer. The
// HTTP layer only carries requests here and answers back; the fuzzer calls it directly.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "server/board_store.h"
#include "server/nickname_rules.h"
#include "server/rate_limiter.h"
#include "server/submission_check.h"
#include "server/top_cache.h"

namespace Rimefold::Board {

struct ApiRequest {
    std::string method;  // GET, POST, DELETE
    std::string path;
    std::map<std::string, std::string> query;
    std::string player;  // the X-Rimefold-Player header; empty when missing
    std::string body;
    std::string address;  // the peer, for the per-address limit
};

struct ApiResponse {
    int status = 200;
    std::string body;        // JSON
    int32_t retryAfter = 0;  // seconds, for 429
};

struct ApiLimits {
    int32_t playerPerMinute = 12;
    int32_t playerBurst = 6;
    int32_t addressPerMinute = 600;
    int32_t addressBurst = 120;
};

class BoardApi {
public:
    static constexpr size_t MaxBody = 32 * 1024;

    // clock: microseconds since 1970.
    BoardApi(BoardStore& store, const SubmissionCheck& check, const NicknameRules& nicknames, const ApiLimits& limits,
             std::function<int64_t()> clock);

    ApiResponse Handle(const ApiRequest& request);

private:
    ApiResponse Submit(const ApiRequest& request, const Digest& player);

    BoardStore& store_;
    const SubmissionCheck& check_;
    const NicknameRules& nicknames_;
    std::function<int64_t()> clock_;
    RateLimiter players_;
    RateLimiter addresses_;
    TopCache tops_;
};

}  // namespace Rimefold::Board
