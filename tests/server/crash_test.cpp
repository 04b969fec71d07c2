// An acknowledged submission is on disk: the server is killed (kill -9) while four
// clients send games, and after a restart (of the database too) every game it answered
// 200 for is on the board. A stop signal lets it answer what it has taken and exit 0.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/calendar_day.h"
#include "core/daily_seed.h"
#include "server/wall_clock.h"
#include "tests/server/board_process.h"
#include "tests/server/board_test_support.h"

namespace Rimefold::Board::Testing {
namespace {

using Json = nlohmann::json;

using Rimefold::Testing::BoardProcess;

// Rates no load reaches and threads for four clients, over the store given.
std::vector<std::string> LoadOptions(const std::vector<std::string>& storeArgs) {
    std::vector<std::string> options = {"--player-rate", "1000000", "--address-rate", "1000000", "--threads", "8"};
    options.insert(options.end(), storeArgs.begin(), storeArgs.end());
    return options;
}

struct Acked {
    std::string player;
    int32_t score;
    int64_t day;
};

// Four clients send distinct games until told to stop; what was answered 200 is returned.
class Load {
public:
    Load(const BoardProcess& board, const std::vector<Core::SharedGame>& games) {
        for (size_t t = 0; t < 4; ++t) {
            clients_.emplace_back([this, &board, &games, t] {
                httplib::Client client = board.Client();
                for (size_t i = t; i < games.size() && !stop_; i += 4) {
                    const std::string player = NewPlayerId();
                    const Json body{{"nickname", "Load"}, {"code", Core::EncodeGameCode(games[i])}};
                    const auto r =
                        client.Post("/v1/scores", {{"X-Rimefold-Player", player}}, body.dump(), "application/json");
                    if (r && r->status == 200) {
                        const Json answer = Json::parse(r->body);
                        const std::lock_guard lock(mutex_);
                        acked_.push_back({player, answer["best"].get<int32_t>(), 0});
                        ackedMore_.notify_all();
                    } else if (!r) {
                        break;  // the server is gone
                    }
                }
            });
        }
    }
    std::vector<Acked> Finish() {
        stop_ = true;
        for (std::thread& c : clients_) c.join();
        return acked_;
    }
    // Returns once `count` games were answered 200: a busy machine is slow to verify them, so
    // the wait is for the answers themselves; the minute only ends a board that never answers.
    void WaitForAcks(size_t count) {
        std::unique_lock lock(mutex_);
        ackedMore_.wait_for(lock, std::chrono::minutes(1), [&] { return acked_.size() >= count; });
    }

private:
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable ackedMore_;
    std::vector<Acked> acked_;
    std::vector<std::thread> clients_;
};

// Bot seeds from firstSeed: tests sharing the cluster's board send other games.
std::vector<Core::SharedGame> TodaysGames(size_t count, uint64_t firstSeed = 1) {
    const int64_t today = SubmissionCheck::OpenDays(WallClockMicros()).second - 1;  // open everywhere right now
    std::vector<Core::SharedGame> games;
    for (uint64_t seed = firstSeed; games.size() < count; ++seed) games.push_back(DailyGame(today, seed));
    return games;
}

void ExpectEveryAckedEntry(const BoardProcess& board, const std::vector<Acked>& acked, const std::string& date) {
    httplib::Client client = board.Client();
    for (const Acked& a : acked) {
        const auto r = client.Get(("/v1/boards/" + date + "/around?span=0").c_str(), {{"X-Rimefold-Player", a.player}});
        ASSERT_TRUE(r);
        const Json body = Json::parse(r->body);
        ASSERT_FALSE(body["you"].is_null()) << "an acknowledged entry is gone";
        EXPECT_EQ(body["entries"][0]["score"], a.score);
    }
}

void KillUnderLoadAndRestart(const std::vector<std::string>& storeArgs, bool restartDatabase) {
    const std::vector<Core::SharedGame> all = TodaysGames(500);
    const std::vector<Core::SharedGame> games(all.begin(), all.begin() + 300);
    const std::vector<Core::SharedGame> moreGames(all.begin() + 300, all.end());
    BoardProcess board(LoadOptions(storeArgs), true);
    ASSERT_TRUE(board.Start());
    Load load(board, games);
    load.WaitForAcks(50);
    board.Signal(SIGKILL);
    const std::vector<Acked> acked = load.Finish();
    ASSERT_GE(acked.size(), 50u);
    ASSERT_LT(acked.size(), games.size()) << "the kill came after the load";
    if (restartDatabase) RestartPostgres();

    ASSERT_TRUE(board.Start());
    const Json top = Json::parse(board.Client().Get("/v1/health")->body);
    EXPECT_EQ(top["status"], "ok");
    const int64_t day = Core::DailyDayOf(games[0].log.seed).value();
    ExpectEveryAckedEntry(board, acked, Core::DayText(day));

    // A stop signal under load: the requests taken are answered, and it exits cleanly.
    Load more(board, moreGames);
    more.WaitForAcks(20);
    EXPECT_EQ(board.Signal(SIGTERM), 0);
    const std::vector<Acked> answered = more.Finish();
    ASSERT_TRUE(board.Start());
    ExpectEveryAckedEntry(board, answered, Core::DayText(day));
}

// A folder of its own, removed however the test ends.
struct TempFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("rimefold-crash-" + NewPlayerId());
    TempFolder() { std::filesystem::create_directories(path); }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

TEST(BoardCrash, SqliteKeepsEveryAcknowledgedSubmission) {
    const TempFolder folder;
    KillUnderLoadAndRestart({"--sqlite", (folder.path / "board.sqlite").string()}, false);
}

TEST(BoardCrash, PostgresKeepsEveryAcknowledgedSubmissionThroughItsOwnRestart) {
    KillUnderLoadAndRestart({"--postgres", PostgresConnInfo()}, true);
}

// The database restarts under a running server: the requests meanwhile are told to come
// back (503, nothing stored), and the server reconnects without a restart of its own.
TEST(BoardCrash, ARunningServerOutlivesARestartOfPostgres) {
    // The database outlives a run: a repeated run sends games of its own, not copies.
    static uint64_t run = 0;
    const std::vector<Core::SharedGame> games = TodaysGames(40, 100000 + 1000 * run++);
    BoardProcess board(LoadOptions({"--postgres", PostgresConnInfo()}), true);
    ASSERT_TRUE(board.Start());
    httplib::Client client = board.Client();
    const auto send = [&client](const Core::SharedGame& game) {
        const Json body{{"nickname", "Steady"}, {"code", Core::EncodeGameCode(game)}};
        return client.Post("/v1/scores", {{"X-Rimefold-Player", NewPlayerId()}}, body.dump(), "application/json");
    };
    ASSERT_EQ(send(games[0])->status, 200);
    RestartPostgres();
    size_t next = 1;
    int refused = 0;
    for (; next < games.size(); ++next) {
        const auto r = send(games[next]);
        ASSERT_TRUE(r);
        if (r->status == 200) break;
        EXPECT_EQ(r->status, 503);
        EXPECT_EQ(Json::parse(r->body)["error"], "unavailable");
        ++refused;
    }
    ASSERT_LT(next, games.size()) << "the server never reconnected";
    EXPECT_LE(refused, 8) << "more refusals than the pool has connections";
    for (++next; next < games.size(); ++next) EXPECT_EQ(send(games[next])->status, 200);
}

}  // namespace
}  // namespace Rimefold::Board::Testing
