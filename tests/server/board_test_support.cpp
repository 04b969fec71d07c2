/*
 * Plays daily games with the bot and encodes them, and sets up the stores and the in-process
 * server that the tests send them to. The rules are loaded once and shared by the bot's games and
 * the server's check, so an unaltered game replays to the score it claims. The Postgres cluster is
 * likewise one per process, started when first asked for, and each new store on it empties the
 * same tables. Tests therefore cannot hold two Postgres stores with separate contents.
 */
#include "tests/server/board_test_support.h"

#include <pqxx/pqxx>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <stdexcept>

#include "config/game_config.h"
#include "config/replay_rules.h"
#include "core/bot.h"
#include "core/calendar_day.h"
#include "core/daily_seed.h"
#include "server/postgres_store.h"
#include "server/sqlite_store.h"

namespace Rimefold::Board::Testing {
namespace {

// Returns the command's standard output without trailing newlines, and throws if the command
// fails, with that output in the message.
std::string Run(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    if (pclose(pipe) != 0) throw std::runtime_error(command + " failed: " + out);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

class Cluster {
public:
    Cluster() : dir_(std::filesystem::temp_directory_path() / ("rimefold-pg-" + NewPlayerId())) {
        conninfo_ = Run(std::string(RIMEFOLD_PG_CLUSTER) + " start " + dir_.string());
    }
    // Uses system rather than Run, which could throw out of the destructor.
    ~Cluster() { std::system((std::string(RIMEFOLD_PG_CLUSTER) + " stop " + dir_.string()).c_str()); }
    void Restart() const { Run(std::string(RIMEFOLD_PG_CLUSTER) + " restart " + dir_.string()); }
    const std::string& ConnInfo() const { return conninfo_; }

private:
    std::filesystem::path dir_;
    std::string conninfo_;
};

Cluster& TheCluster() {
    static Cluster cluster;
    return cluster;
}

}  // namespace

const Core::ReplayRules& GameRules() {
    static const Core::ReplayRules rules = ReplayRulesOf(GameConfig::LoadFrom(RIMEFOLD_RESOURCES_DIR));
    return rules;
}

Core::SharedGame DailyGame(int64_t day, uint64_t botSeed) {
    const Core::ReplayRules& rules = GameRules();
    // The day alone fixes the deal; botSeed only feeds the bot's random choices.
    auto game = Core::Session::NewClassic(&rules.score, &rules.classic, Core::DailySeed(day));
    Core::Rng rng(botSeed);
    Core::Bot::Play(*game, rng, 0.3, 100000);
    return {*game->Log(), game->Score(), Core::RulesIdOf(rules)};
}

std::string DailyCode(int64_t day, uint64_t botSeed) { return Core::EncodeGameCode(DailyGame(day, botSeed)); }

std::string NewPlayerId() {
    static std::mutex mutex;
    static std::mt19937_64 random{std::random_device{}()};
    // Test threads ask for ids at the same time, and the generator is not thread-safe.
    const std::lock_guard lock(mutex);
    static constexpr char Hex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += Hex[random() % 16];
    return id;
}

const std::string& PostgresConnInfo() { return TheCluster().ConnInfo(); }

void RestartPostgres() { TheCluster().Restart(); }

const char* NameOf(Backend b) { return b == Backend::Sqlite ? "Sqlite" : "Postgres"; }

std::unique_ptr<BoardStore> EmptyStore(Backend b, const std::filesystem::path& folder) {
    if (b == Backend::Sqlite) {
        std::filesystem::create_directories(folder);
        return OpenSqliteStore(folder / "board.sqlite", 4);
    }
    auto store = OpenPostgresStore(PostgresConnInfo(), 4);
    pqxx::connection c(PostgresConnInfo());
    pqxx::work w(c);
    // TRUNCATE fails on a missing table, so it runs after the store is opened. RESTART IDENTITY
    // makes numbering start afresh.
    w.exec("TRUNCATE entries, games, totals RESTART IDENTITY");
    w.commit();
    return store;
}

LocalBoard::LocalBoard(BoardStore& store, const ApiLimits& limits, std::vector<std::string> corsOrigins)
    : check_(GameRules()),
      nicknames_(*NicknameRules::FromFile(RIMEFOLD_BOARD_WORDS)),
      api_(store, check_, nicknames_, limits, [this] { return now.load(); }),
      http_(api_, {std::move(corsOrigins), 8, false, nullptr}) {
    // Port 0 lets the system choose a free one.
    port_ = http_.Bind("127.0.0.1", 0);
    if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
    serving_ = std::thread([this] { http_.Serve(); });
}

LocalBoard::~LocalBoard() {
    http_.Stop();
    // Destroying a thread that was not joined would end the program.
    serving_.join();
}

httplib::Client LocalBoard::Client() const {
    httplib::Client client("127.0.0.1", port_);
    client.set_connection_timeout(5, 0);
    client.set_read_timeout(10, 0);
    return client;
}

int64_t MicrosAt(int64_t day, int32_t hour) {
    // At hour 12 of 1970-01-01 the day difference is 0, giving 12 * 3,600,000,000 =
    // 43,200,000,000.
    return ((day - Core::DaysBeforeUnixEpoch) * 24 + hour) * int64_t{3'600'000'000};
}

}  // namespace Rimefold::Board::Testing
