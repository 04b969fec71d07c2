// The kept top 100: read from the store at most once a second per date, never older than
// a change made through this server, and sliced to the limit asked for.
#include "server/top_cache.h"

#include <gtest/gtest.h>

namespace Rimefold::Board {
namespace {

Standing TopOf(int32_t count, int64_t total) {
    Standing s{total, std::nullopt, {}};
    for (int32_t i = 0; i < count; ++i) s.entries.push_back({i + 1, 100 + i, "P" + std::to_string(i), 1000 - i});
    return s;
}

TEST(TopCache, ReadsTheStoreOnlyWhenTheKeptTopIsOldOrChanged) {
    TopCache cache;
    int fetches = 0;
    int64_t total = 40;
    const auto fetch = [&] {
        ++fetches;
        return TopOf(40, total);
    };
    const int64_t t0 = 5'000'000;
    EXPECT_EQ(cache.Top(7, 10, t0, fetch).entries.size(), 10u);
    EXPECT_EQ(cache.Top(7, 100, t0 + 500'000, fetch).entries.size(), 40u);
    EXPECT_EQ(cache.Top(7, 3, t0 + 999'999, fetch).entries.back().rank, 3);
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(cache.Top(8, 10, t0, fetch).total, 40);  // another date is its own
    EXPECT_EQ(fetches, 2);

    total = 41;
    EXPECT_EQ(cache.Top(7, 10, t0 + TopCache::MaxAge, fetch).total, 41);
    EXPECT_EQ(fetches, 3);
    cache.Forget();
    EXPECT_EQ(cache.Top(7, 10, t0 + TopCache::MaxAge, fetch).total, 41);
    EXPECT_EQ(fetches, 4);
    // A clock that went back does not make a kept top young again.
    EXPECT_EQ(cache.Top(7, 10, t0, fetch).total, 41);
    EXPECT_EQ(fetches, 5);
}

TEST(TopCache, ATopReadWhileAChangeCameIsAnsweredButNotKept) {
    TopCache cache;
    int fetches = 0;
    const auto changedMeanwhile = [&] {
        ++fetches;
        cache.Forget();  // a submission lands while the store is being read
        return TopOf(5, 5);
    };
    EXPECT_EQ(cache.Top(7, 10, 1, changedMeanwhile).entries.size(), 5u);
    const auto fetch = [&] {
        ++fetches;
        return TopOf(6, 6);
    };
    EXPECT_EQ(cache.Top(7, 10, 2, fetch).total, 6);
    EXPECT_EQ(fetches, 2);
}

}  // namespace
}  // namespace Rimefold::Board
