// rimefold-board-load: sends daily-board requests to a server on this machine and prints
// how many it answered a second and how long answers took (p50, p99). Bounded: at most
// --seconds (30) and --requests; only to loopback.
//
//   submit: every request is a distinct finished daily game of today, played by the bot
//           beforehand, from a new player, so each one is replayed and stored.
//   top:    GET /v1/boards/{today}/top?limit=100.
// With --rate R the clients send R requests a second between them (open loop: a late
// answer delays nothing, and latency counts from when a request was due); without it,
// as fast as answers come.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>
#include <vector>

#include "app/command_line/command_line.h"
#include "config/game_config.h"
#include "config/replay_rules.h"
#include "core/bot.h"
#include "core/calendar_day.h"
#include "core/daily_seed.h"
#include "core/game_code.h"
#include "server/submission_check.h"
#include "server/wall_clock.h"

namespace {

using namespace Rimefold;
using Clock = std::chrono::steady_clock;

// ParseAndRun binds an option to each field, so a default here holds unless that option is given.
// The help texts spell the defaults out by hand, so change both together.
struct LoadOptions {
    int32_t port = 8787;
    std::string mode = "submit";
    int32_t clients = 32;
    double seconds = 5;
    int32_t requests = 100000;
    double rate = 0;    // requests a second; 0: as fast as answered
    uint64_t seed = 1;  // of the bot games: runs against one board need other games
};

// Builds `count` request bodies on four threads. Each thread takes every fourth index, so no two
// write the same element, and the vector has its full size beforehand, so no lock is needed. Game
// i draws from firstSeed + i whichever thread makes it: with firstSeed 1, thread 2 fills bodies 2,
// 6, 10 from seeds 3, 7, 11. Runs whose seed ranges overlap therefore repeat bot seeds; to avoid
// that, move --seed on by at least the number of games made.
std::vector<std::string> SubmitBodies(int32_t count, uint64_t firstSeed) {
    const Core::ReplayRules rules = ReplayRulesOf(GameConfig::LoadFrom(RIMEFOLD_RESOURCES_DIR));
    // A day open everywhere right now.
    const int64_t day = Board::SubmissionCheck::OpenDays(Board::WallClockMicros()).second - 1;
    std::vector<std::string> bodies(static_cast<size_t>(count));
    std::vector<std::thread> makers;
    makers.reserve(4);
    for (int32_t t = 0; t < 4; ++t) {
        makers.emplace_back([&, t] {
            for (size_t i = static_cast<size_t>(t); i < bodies.size(); i += 4) {
                auto game = Core::Session::NewClassic(&rules.score, &rules.classic, Core::DailySeed(day));
                Core::Rng rng(firstSeed + i);
                Core::Bot::Play(*game, rng, 0.3, 100000);
                const std::string code = Core::EncodeGameCode({*game->Log(), game->Score(), Core::RulesIdOf(rules)});
                bodies[i] = nlohmann::json{{"nickname", "Load " + std::to_string(i % 1000)}, {"code", code}}.dump();
            }
        });
    }
    // The threads hold references to `rules` and `bodies`, so they must end before either goes
    // away.
    for (std::thread& m : makers) m.join();
    return bodies;
}

// Each draw gives one digit from its low four bits, and 32 of them make the id. A generator seeded
// alike yields the same ids again.
std::string PlayerId(std::mt19937_64& random) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += Hex[random() % 16];
    return id;
}

// Prepares every body first, then lets the client threads share one counter until the requests or
// the time run out, and finally merges their timings into one printed line.
int Run(const LoadOptions& o) {
    const bool submit = o.mode == "submit";
    const int64_t day = Board::SubmissionCheck::OpenDays(Board::WallClockMicros()).second - 1;
    const std::string topPath = "/v1/boards/" + Core::DayText(day) + "/top?limit=100";
    // A rate also caps the count: 200 a second for 5 seconds gives 1000 requests even though
    // --requests allows 100000. The option limits keep the product at 30 million or less, which
    // fits an int32_t. Without a rate, submit mode makes all of --requests games before sending
    // the first.
    const int32_t count = o.rate > 0 ? std::min(o.requests, static_cast<int32_t>(o.rate * o.seconds)) : o.requests;
    std::vector<std::string> bodies;
    if (submit) {
        const auto made = Clock::now();
        bodies = SubmitBodies(count, o.seed);
        std::fprintf(stderr, "rimefold-board-load: %d games made in %.1f s\n", count,
                     std::chrono::duration<double>(Clock::now() - made).count());
    }

    // Each increment hands out one index, so no body is sent twice. The index also fixes when a
    // paced request is due.
    std::atomic<int32_t> next{0};
    std::mutex failMutex;
    std::map<std::string, int32_t> failures;  // what went wrong: a status and reason, or no answer
    std::mutex mutex;
    std::vector<double> latencies;  // ms
    // Taken after the games are made, so their cost stays out of the rate and the deadline.
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.seconds));
    std::vector<std::thread> clients;
    clients.reserve(static_cast<size_t>(o.clients));
    for (int32_t c = 0; c < o.clients; ++c) {
        clients.emplace_back([&, c] {
            // Each thread keeps its own client, so requests on one connection follow one another
            // and --clients bounds how many are in flight.
            httplib::Client client("127.0.0.1", o.port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            client.set_read_timeout(10, 0);
            // Spreads the seeds so that clients draw different player ids: with --seed 1, clients
            // 0, 1 and 2 start from 1, 7920 and 15839.
            std::mt19937_64 random(static_cast<uint64_t>(c) * 7919 + o.seed);
            std::vector<double> mine;
            while (true) {
                const int32_t i = next++;
                if (i >= count) break;
                auto due = Clock::now();
                // Request 50 at 200 a second is due 0.25 s after the start. If every client was
                // busy then, the sleep returns at once and the wait still counts as latency,
                // because `due` stays in the past.
                if (o.rate > 0) {
                    due =
                        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(i / o.rate));
                    std::this_thread::sleep_until(due);
                }
                // Checked after the sleep, so a request that falls due past the deadline is not
                // sent. One already under way may still finish later.
                if (Clock::now() > deadline) break;
                httplib::Result r = submit ? client.Post("/v1/scores", {{"X-Rimefold-Player", PlayerId(random)}},
                                                         bodies[static_cast<size_t>(i)], "application/json")
                                           : client.Get(topPath.c_str());
                // Failures are tallied by reason and skip the timing below, so the rate and the
                // percentiles cover only answers with status 200.
                if (!r || r->status != 200) {
                    const std::string what =
                        r ? std::to_string(r->status) + " " +
                                nlohmann::json::parse(r->body, nullptr, false).value("error", std::string("?"))
                          : "no answer (" + httplib::to_string(r.error()) + ")";
                    const std::lock_guard lock(failMutex);
                    ++failures[what];
                    continue;
                }
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - due).count());
            }
            // Timings stay local until the client is done, so this lock is taken once a thread and
            // does not disturb the measured requests.
            const std::lock_guard lock(mutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    }
    // After the joins nothing else touches the shared results, so they are read below without
    // locks.
    for (std::thread& c : clients) c.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::sort(latencies.begin(), latencies.end());
    // Picks a measured value, rounding the position down, with no interpolation: of 1000 timings,
    // p99 is index 989 (0.99 × 999 = 989.01). With no timings it gives 0.
    const auto at = [&latencies](double q) {
        return latencies.empty() ? 0.0 : latencies[static_cast<size_t>(q * static_cast<double>(latencies.size() - 1))];
    };
    std::string failed;
    for (const auto& [what, n] : failures) failed += ", " + std::to_string(n) + " " + what;
    std::printf("%s: %zu answered 200%s, %.0f/s, p50 %.2f ms, p99 %.2f ms\n", o.mode.c_str(), latencies.size(),
                failed.c_str(), static_cast<double>(latencies.size()) / elapsed, at(0.5), at(0.99));
    return 0;
}

// Only a Run outcome reaches the server; help, version and misuse return first. The range checks
// here are what bound the load, and Run relies on them.
int ParseAndRun(int argc, char** argv) {
    LoadOptions o;
    CLI::App app{
        "Sends daily-board requests to a server on this machine (127.0.0.1) and reports\n"
        "answers a second and their p50 and p99 latency.",
        "rimefold-board-load"};
    CommandLine::Prepare(app);
    app.add_option("--port", o.port, "the server's port on 127.0.0.1 (default 8787)")->check(CLI::Range(1, 65535));
    app.add_option("--mode", o.mode, "submit or top (default submit)")->check(CLI::IsMember({"submit", "top"}));
    app.add_option("--clients", o.clients, "connections at once (default 32)")->check(CLI::Range(1, 512));
    app.add_option("--seconds", o.seconds, "longest run (default 5, at most 30)")->check(CLI::Range(0.1, 30.0));
    app.add_option("--requests", o.requests, "most requests (default 100000, at most 1000000)")
        ->check(CLI::Range(1, 1000000));
    app.add_option("--rate", o.rate, "requests a second (default: as fast as answered)")->check(CLI::Range(0.0, 1e6));
    app.add_option("--seed", o.seed, "first bot seed of the submitted games (default 1)");
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string error;
    switch (CommandLine::Parse(app, args, error)) {
        case CommandLine::Parsed::Wrong: return CommandLine::Misuse("rimefold-board-load", error);
        case CommandLine::Parsed::Help: std::printf("%s", app.help().c_str()); return 0;
        case CommandLine::Parsed::Version: CommandLine::PrintVersion("rimefold-board-load"); return 0;
        case CommandLine::Parsed::Run: break;
    }
    return Run(o);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return ParseAndRun(argc, argv);
    } catch (const std::exception& e) {  // a run that cannot start says why rather than aborting
        std::fprintf(stderr, "rimefold-board-load: %s\n", e.what());
        return 1;
    }
}
