// What the board's tests share: daily games played by the game's own bot, a throw-away
// PostgreSQL cluster, and a board server on a free loopback port.
#pragma once

#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/game_code.h"
#include "core/replay.h"
#include "server/board_api.h"
#include "server/board_http.h"

namespace Rimefold::Board::Testing {

// The rules of the game's shipped configuration.
const Core::ReplayRules& GameRules();

// A daily game of day played to its end by the bot (no booster, no second chance);
// botSeed varies the bot's noise, so each one is another game.
Core::SharedGame DailyGame(int64_t day, uint64_t botSeed);
std::string DailyCode(int64_t day, uint64_t botSeed);

// A fresh player id, as a client makes one.
std::string NewPlayerId();

// The throw-away cluster of this test program: started on first use, removed at exit.
const std::string& PostgresConnInfo();
// Stops it as a crash would and starts it again.
void RestartPostgres();

enum class Backend { Sqlite, Postgres };
const char* NameOf(Backend b);

// A store that starts empty: a new SQLite file in a temporary folder, or the cluster's
// database with its tables emptied.
std::unique_ptr<BoardStore> EmptyStore(Backend b, const std::filesystem::path& folder);

// The whole server in this process on 127.0.0.1, with a clock the test sets.
class LocalBoard {
public:
    LocalBoard(BoardStore& store, const ApiLimits& limits, std::vector<std::string> corsOrigins = {});
    ~LocalBoard();

    std::atomic<int64_t> now{0};  // µs since 1970
    httplib::Client Client() const;

private:
    SubmissionCheck check_;
    NicknameRules nicknames_;
    BoardApi api_;
    BoardHttp http_;
    int port_ = 0;
    std::thread serving_;
};

// Microseconds since 1970 of hour:00 UTC on day.
int64_t MicrosAt(int64_t day, int32_t hour);

}  // namespace Rimefold::Board::Testing
