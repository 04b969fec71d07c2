/*
 * Exercises MainThreadQueue from both ends: actions are posted, some of them by many threads at
 * once, and RunAll runs them on the calling thread and returns how many it ran. Each test gets a
 * new queue and a log sink that keeps every line, so it can check the order of the effects as well
 * as what was reported. Together the tests pin down order per posting thread, survival of throwing
 * actions, posting from inside an action, and dropping by Clear.
 */
#include "ads/main_thread_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/log.h"

namespace Rimefold {
namespace {

class MainThreadQueueTest : public ::testing::Test {
protected:
    MainThreadQueueTest() {
        // The sink captures this, so the destructor has to replace it before log_ goes away. The
        // line is copied because a string_view does not own its text.
        Log::SetSink([this](LogLevel level, std::string_view line) { log_.push_back({level, std::string(line)}); });
    }
    ~MainThreadQueueTest() override { Log::SetSink({}); }

    std::vector<std::pair<LogLevel, std::string>> log_;
    MainThreadQueue queue_;
};

TEST_F(MainThreadQueueTest, ActionsFromManyThreadsAllRunOnTheDrainingThreadInEachThreadsOrder) {
    constexpr int Threads = 8;
    constexpr int PerThread = 2000;
    const std::thread::id main = std::this_thread::get_id();
    // Written only by the draining thread; read after it has drained.
    std::vector<std::vector<int>> seen(Threads);
    bool allOnMain = true;
    std::atomic<int> posted{0};
    std::vector<std::thread> posters;
    posters.reserve(Threads);
    for (int t = 0; t < Threads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < PerThread; ++i) {
                queue_.Post([&, t, i] {
                    seen[static_cast<size_t>(t)].push_back(i);
                    if (std::this_thread::get_id() != main) allOnMain = false;
                });
                posted.fetch_add(1, std::memory_order_relaxed);
            }
        });
    }
    // Drain while the posters are still at work, as the frame loop would.
    int ran = 0;
    while (posted.load(std::memory_order_relaxed) < Threads * PerThread) ran += queue_.RunAll();
    for (std::thread& t : posters) t.join();
    // An action can be posted after the loop's last RunAll and counted before the loop tests the
    // total again. It is still waiting here, and without this second drain ran could fall short of
    // 16000.
    ran += queue_.RunAll();

    EXPECT_EQ(ran, Threads * PerThread);
    EXPECT_TRUE(allOnMain);
    for (int t = 0; t < Threads; ++t) {
        const std::vector<int>& s = seen[static_cast<size_t>(t)];
        ASSERT_EQ(s.size(), static_cast<size_t>(PerThread)) << "thread " << t;
        for (int i = 0; i < PerThread; ++i) ASSERT_EQ(s[static_cast<size_t>(i)], i) << "thread " << t;
    }
    EXPECT_TRUE(queue_.Empty());
}

TEST_F(MainThreadQueueTest, AThrowingActionIsLoggedAndTheOthersStillRunInOrder) {
    std::vector<int> order;
    queue_.Post([&] { order.push_back(1); });
    queue_.Post([] { throw std::runtime_error("network gone"); });
    queue_.Post([&] { order.push_back(3); });
    // An int is not a std::exception, so there is no what() to quote and the log line takes its
    // other form.
    queue_.Post([] { throw 42; });
    queue_.Post([&] { order.push_back(5); });

    // A throwing action counts as run: three pushes and two throws make 5.
    EXPECT_EQ(queue_.RunAll(), 5);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 5}));
    ASSERT_EQ(log_.size(), 2u);
    EXPECT_EQ(log_[0].first, LogLevel::Error);
    EXPECT_EQ(log_[0].second, "[Ads] A queued action threw: network gone");
    EXPECT_EQ(log_[1].second, "[Ads] A queued action threw an unknown exception");
}

TEST_F(MainThreadQueueTest, ActionsQueuedByAnActionRunAfterItAndEmptyOnesAreIgnored) {
    std::vector<std::string> order;
    queue_.Post({});
    queue_.Post([&] {
        order.push_back("first");
        queue_.Post([&] { order.push_back("queued by first"); });
    });
    queue_.Post([&] { order.push_back("second"); });
    // The empty action is not counted, and the one posted during the drain runs in the same call,
    // so "first", "second" and the nested one make 3.
    EXPECT_EQ(queue_.RunAll(), 3);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "queued by first"}));
    EXPECT_EQ(queue_.RunAll(), 0);
}

TEST_F(MainThreadQueueTest, ClearDropsWaitingActionsUnrun) {
    bool ran = false;
    queue_.Post([&] { ran = true; });
    queue_.Clear();
    EXPECT_TRUE(queue_.Empty());
    EXPECT_EQ(queue_.RunAll(), 0);
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace Rimefold
