// rimefold-board: the daily board server.
#include <atomic>
#include <csignal>
#include <ctime>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

#include <pthread.h>

#include "app/command_line/command_line.h"
#include "config/game_config.h"
#include "config/replay_rules.h"
#include "server/board_http.h"
#include "server/board_options.h"
#include "server/postgres_store.h"
#include "server/sqlite_store.h"
#include "server/wall_clock.h"

// Starts the board server and keeps it up until it is told to stop. The arguments decide first: an
// error, the usage or the version ends the program before anything is opened. Then come the word
// list, the rules, the store, the API and the HTTP front, in that order, and a word list, store or
// port that cannot be had ends it with status 1. The main thread serves while a second one waits
// for a stop signal.
int main(int argc, char** argv) {
    using namespace Rimefold;
    using namespace Rimefold::Board;
    // Every thread started from here on leaves SIGINT and SIGTERM to the one that waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // sigtimedwait below can take these signals reliably only while they are blocked; unblocked,
    // their default action would end the process at once.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A write to a client that has hung up then fails with an error instead of killing the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    BoardOptions defaults;
    defaults.nicknameWords = RIMEFOLD_BOARD_WORDS;
    defaults.resources = RIMEFOLD_RESOURCES_DIR;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const ParsedBoardOptions parsed = ParseBoardOptions(args, defaults);
    if (!parsed.options) return CommandLine::Misuse("rimefold-board", parsed.error);
    const BoardOptions& o = *parsed.options;
    if (o.help) {
        std::cout << BoardUsage(defaults);
        return 0;
    }
    if (o.version) {
        CommandLine::PrintVersion("rimefold-board");
        return 0;
    }

    const std::optional<NicknameRules> nicknames = NicknameRules::FromFile(o.nicknameWords);
    if (!nicknames) {
        std::cerr << "rimefold-board: cannot read the nickname word list " << o.nicknameWords << '\n';
        return 1;
    }
    const SubmissionCheck check(ReplayRulesOf(GameConfig::LoadFrom(o.resources)));
    std::unique_ptr<BoardStore> store;
    try {
        store = o.postgres ? OpenPostgresStore(*o.postgres, o.threads) : OpenSqliteStore(o.sqlite, o.threads);
    } catch (const StoreUnavailable& e) {
        std::cerr << "rimefold-board: " << e.what() << '\n';
        return 1;
    }
    BoardApi api(*store, check, *nicknames, o.limits, WallClockMicros);
    BoardHttp http(api, {o.corsOrigins, o.threads, o.behindProxy, stdout});
    const int port = http.Bind(o.host, o.port);
    if (port < 0) {
        std::cerr << "rimefold-board: cannot listen on " << o.host << ':' << o.port << '\n';
        return 1;
    }
    std::cerr << "rimefold-board: serving http://" << o.host << ':' << port << "/v1/ from "
              << (o.postgres ? "PostgreSQL" : o.sqlite) << '\n';

    // Serve also returns when listening fails: the waiting thread then stops on its own.
    std::atomic<bool> served{false};
    std::thread stopper([&http, &served, stopSignals] {
        const timespec tick{0, 100'000'000};
        while (!served) {
            // The call gives the signal's number, or -1 when the tenth of a second runs out, and
            // the loop then looks at served again.
            if (sigtimedwait(&stopSignals, nullptr, &tick) > 0) {
                std::cerr << "rimefold-board: stopping; answering the requests already taken\n";
                http.Stop();
                return;
            }
        }
    });
    http.Serve();
    // Set before the join: otherwise a Serve that returned by itself would leave the stopper
    // looping and the join waiting for ever.
    served = true;
    stopper.join();
    std::cerr << "rimefold-board: stopped\n";
    return 0;
}
