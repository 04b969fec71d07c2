/*
 * Keeps the board in one SQLite file, with a single connection for writing and a pool of others
 * for reading. Submit queues its game; one waiting thread becomes the leader and commits the whole
 * queue in a single transaction through CommitTogether and Apply, then wakes the others. After the
 * commit a submitter whose game is no copy takes a Reader to count its rank and the day's total.
 * Top, Around and Entry use a Reader alone, and DeletePlayer shares the writer under writeMutex_.
 * A statement that fails throws StoreUnavailable, and the open transaction is rolled back.
 */
#include "server/sqlite_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Rimefold::Board {
namespace {

// AUTOINCREMENT keeps the number of a deleted entry from being given to a new one. The games key
// is the whole hash, so a game has one owner across all days, and entries_rank follows the order
// that ranks and pages use.
constexpr std::string_view Schema = R"sql(
CREATE TABLE IF NOT EXISTS entries(
  entry INTEGER PRIMARY KEY AUTOINCREMENT,
  day INTEGER NOT NULL,
  player BLOB NOT NULL,
  nickname TEXT NOT NULL,
  score INTEGER NOT NULL,
  arrived INTEGER NOT NULL,
  code TEXT NOT NULL,
  UNIQUE(day, player));
CREATE INDEX IF NOT EXISTS entries_rank ON entries(day, score DESC, arrived, entry);
CREATE INDEX IF NOT EXISTS entries_player ON entries(player);
CREATE TABLE IF NOT EXISTS games(game BLOB PRIMARY KEY, day INTEGER NOT NULL, player BLOB NOT NULL) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS games_player ON games(player);
CREATE TABLE IF NOT EXISTS totals(day INTEGER PRIMARY KEY, total INTEGER NOT NULL);
)sql";

// Entries ahead of (score, arrived, entry) on a day: the rank is one more.
constexpr const char* AheadSql =
    "SELECT count(*) FROM entries WHERE day = ?1 AND (score > ?2 OR (score = ?2 AND (arrived < ?3 OR "
    "(arrived = ?3 AND entry < ?4))))";
// The inner select makes a missing day null and coalesce turns it to 0, so there is one row to
// read in either case.
constexpr const char* TotalSql = "SELECT coalesce((SELECT total FROM totals WHERE day = ?1), 0)";
// Has to sort as AheadSql compares, or a player's rank and place on the page would differ. The
// entry number settles equal scores that came in the same microsecond.
constexpr const char* PageSql =
    "SELECT entry, nickname, score FROM entries WHERE day = ?1 ORDER BY score DESC, arrived, entry LIMIT ?2 OFFSET ?3";
constexpr const char* PlayerEntrySql =
    "SELECT entry, nickname, score, arrived, code FROM entries WHERE day = ?1 AND player = ?2";

// Owns one prepared statement; copying is barred because two owners would finalize it twice. Int,
// Text and Blob read the current row, so call them only after a Step that returned true.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK)
            throw StoreUnavailable(std::string("sqlite: ") + sqlite3_errmsg(db));
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    // Binds in order from parameter 1; the statement is reset first.
    template <typename... Values>
    Statement& Bind(const Values&... values) {
        // SQLite refuses to bind to a statement that is still part-way through its rows, as one
        // kept in the cache can be after an exception.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        int index = 0;
        (BindOne(++index, values), ...);
        return *this;
    }
    // True for a row, false at the end.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw StoreUnavailable(std::string("sqlite: ") + sqlite3_errmsg(sqlite3_db_handle(stmt_)));
    }
    void Run() {
        while (Step()) {
        }
        sqlite3_reset(stmt_);
    }
    int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text == nullptr ? std::string()
                               : std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
    }
    // Not a copy: the bytes belong to SQLite and are gone after the next Step or Reset.
    std::span<const uint8_t> Blob(int column) const {
        const auto* blob = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, column));
        return {blob, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))};
    }
    void Reset() { sqlite3_reset(stmt_); }

private:
    void BindOne(int i, int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
    void BindOne(int i, int32_t v) { sqlite3_bind_int64(stmt_, i, v); }
    void BindOne(int i, const std::string& v) {
        // SQLITE_STATIC makes SQLite keep the pointer without copying, so a bound string or digest
        // must outlive the last Step of the statement.
        sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
    }
    void BindOne(int i, const Digest& v) {
        sqlite3_bind_blob(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
    }

    sqlite3_stmt* stmt_ = nullptr;
};

void Exec(sqlite3* db, std::string_view sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error != nullptr ? error : "unknown error";
        sqlite3_free(error);
        throw StoreUnavailable("sqlite: " + message);
    }
}

// One connection and the statements it has prepared.
class Connection {
public:
    explicit Connection(const std::filesystem::path& file) {
        // NOMUTEX leaves locking to the caller: a connection may be used by one thread at a time,
        // which writeMutex_ and Reader see to.
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw StoreUnavailable("sqlite: cannot open " + file.string() + ": " + message);
        }
        sqlite3_busy_timeout(db_, 5000);
        // WAL: readers never wait for the writer. FULL: each commit is synced before it returns.
        Exec(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;");
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        // Finalizes the statements first: sqlite3_close refuses a connection that still has some.
        statements_.clear();
        sqlite3_close(db_);
    }

    sqlite3* Db() const { return db_; }
    // Finds the statement by the address of sql, not by its text. Pass only literals or constants:
    // a buffer reused for other text at the same address would bring back the old statement.
    Statement& Prepared(const char* sql) {
        for (auto& [text, statement] : statements_) {
            if (text == sql) return *statement;
        }
        statements_.emplace_back(sql, std::make_unique<Statement>(db_, sql));
        return *statements_.back().second;
    }

    int64_t Total(int64_t day) {
        Statement& s = Prepared(TotalSql).Bind(day);
        s.Step();
        const int64_t total = s.Int(0);
        // A statement stopped at a row keeps its read transaction open, and a reader would go on
        // seeing old data.
        s.Reset();
        return total;
    }
    int64_t RankOf(int64_t day, int64_t score, int64_t arrived, int64_t entry) {
        Statement& s = Prepared(AheadSql).Bind(day, score, arrived, entry);
        s.Step();
        const int64_t ahead = s.Int(0);
        s.Reset();
        return ahead + 1;
    }
    std::vector<RankedEntry> Page(int64_t day, int64_t offset, int64_t count) {
        std::vector<RankedEntry> entries;
        Statement& s = Prepared(PageSql).Bind(day, count, offset);
        while (s.Step()) {
            entries.push_back({offset + static_cast<int64_t>(entries.size()) + 1, s.Int(0), s.Text(1),
                               static_cast<int32_t>(s.Int(2))});
        }
        return entries;
    }

private:
    sqlite3* db_ = nullptr;
    // Held by pointer so that a Statement& stays valid when the vector grows: Around still reads
    // its row while RankOf may prepare another.
    std::vector<std::pair<const char*, std::unique_ptr<Statement>>> statements_;
};

// Rolls back unless committed.
class Transaction {
public:
    // IMMEDIATE takes the write lock at the start, so another writer to the file is met here and
    // not half-way through.
    explicit Transaction(Connection& c) : c_(c) { c_.Prepared("BEGIN IMMEDIATE").Bind().Run(); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction() {
        if (!done_) sqlite3_exec(c_.Db(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void Commit() {
        c_.Prepared("COMMIT").Bind().Run();
        // Reached only when COMMIT succeeded; if it throws, the destructor rolls back.
        done_ = true;
    }

private:
    Connection& c_;
    bool done_ = false;
};

class SqliteStore final : public BoardStore {
public:
    SqliteStore(const std::filesystem::path& file, int32_t readers) : writer_(file) {
        Exec(writer_.Db(), Schema);
        for (int32_t i = 0; i < std::max(1, readers); ++i) idle_.push_back(std::make_unique<Connection>(file));
    }

    // Submissions that arrive while one commit is being synced wait and go together in the
    // next transaction: one sync for all of them, and each answered only once it is done.
    SubmitOutcome Submit(const Submission& s) override {
        // Lives on this thread's stack while others reach it through queue_, which is why the
        // function may not leave before done is set.
        Pending mine{&s, {}, false, std::nullopt};
        std::unique_lock lock(queueMutex_);
        queue_.push_back(&mine);
        while (!mine.done) {
            // Another thread is committing: wait and look again, as the finished batch may not
            // hold this submission.
            if (leading_) {
                batchDone_.wait(lock);
                continue;
            }
            // This thread's own submission is still in queue_ here, so the batch it takes includes
            // it. While A commits alone, B and C queue up; then one of them commits both.
            leading_ = true;
            std::vector<Pending*> batch;
            batch.swap(queue_);
            lock.unlock();
            CommitTogether(batch);
            lock.lock();
            leading_ = false;
            // Wakes those answered and those who came too late for the batch, one of whom leads
            // next.
            batchDone_.notify_all();
        }
        if (mine.error) throw StoreUnavailable(*mine.error);
        // Counting the entries ahead takes as long as the rank is low: on a reader, after
        // the commit, so that it holds up no one else's.
        SubmitOutcome& out = mine.outcome;
        if (!out.copied) {
            Reader r(*this);
            out.best.rank = r->RankOf(s.day, out.best.score, out.arrived, out.best.entry);
            out.total = r->Total(s.day);
        }
        return out;
    }

    Standing Top(int64_t day, int32_t limit) override {
        Reader r(*this);
        return {r->Total(day), std::nullopt, r->Page(day, 0, limit)};
    }

    Standing Around(int64_t day, const Digest& player, int32_t span) override {
        Reader r(*this);
        Standing standing{r->Total(day), std::nullopt, {}};
        Statement& s = r->Prepared(PlayerEntrySql).Bind(day, player);
        if (!s.Step()) return standing;
        const int64_t rank = r->RankOf(day, s.Int(2), s.Int(3), s.Int(0));
        s.Reset();
        standing.you = rank;
        // The window is cut at the top: rank 2 with span 3 starts at 1 and asks for 5 rows, ranks
        // 1 to 5.
        const int64_t first = std::max<int64_t>(1, rank - span);
        standing.entries = r->Page(day, first - 1, rank + span - first + 1);
        return standing;
    }

    std::optional<StoredEntry> Entry(int64_t day, int64_t entry) override {
        Reader r(*this);
        Statement& s = r->Prepared("SELECT nickname, score, arrived, code FROM entries WHERE entry = ?1 AND day = ?2")
                           .Bind(entry, day);
        if (!s.Step()) return std::nullopt;
        StoredEntry stored{{0, entry, s.Text(0), static_cast<int32_t>(s.Int(1))}, s.Text(3)};
        const int64_t arrived = s.Int(2);
        s.Reset();
        stored.ranked.rank = r->RankOf(day, stored.ranked.score, arrived, entry);
        return stored;
    }

    int64_t DeletePlayer(const Digest& player) override {
        const std::lock_guard lock(writeMutex_);
        Transaction transaction(writer_);
        // Runs before the entries go, since they tell the days. One off per day is exact because a
        // player has at most one entry a day.
        writer_.Prepared("UPDATE totals SET total = total - 1 WHERE day IN (SELECT day FROM entries WHERE player = ?1)")
            .Bind(player)
            .Run();
        writer_.Prepared("DELETE FROM entries WHERE player = ?1").Bind(player).Run();
        // Gives the count of the latest delete, so it has to stand before the games are deleted.
        const int64_t deleted = sqlite3_changes64(writer_.Db());
        writer_.Prepared("DELETE FROM games WHERE player = ?1").Bind(player).Run();
        transaction.Commit();
        return deleted;
    }

    bool Healthy() override {
        try {
            Reader r(*this);
            r->Prepared("SELECT 1").Bind().Run();
            return true;
        } catch (const StoreUnavailable&) {
            return false;
        }
    }

private:
    struct Pending {
        const Submission* submission;
        SubmitOutcome outcome;
        bool done;
        std::optional<std::string> error;
    };

    // One submission inside the writer's open transaction.
    SubmitOutcome Apply(const Submission& s) {
        SubmitOutcome out;
        Statement& owner = writer_.Prepared("SELECT player FROM games WHERE game = ?1").Bind(s.game);
        const bool known = owner.Step();
        if (known) {
            const std::span<const uint8_t> player = owner.Blob(0);
            out.copied = !std::equal(player.begin(), player.end(), s.player.begin(), s.player.end());
        }
        owner.Reset();
        if (out.copied) return out;
        if (!known)
            writer_.Prepared("INSERT INTO games(game, day, player) VALUES (?1, ?2, ?3)")
                .Bind(s.game, s.day, s.player)
                .Run();

        Statement& current = writer_.Prepared(PlayerEntrySql).Bind(s.day, s.player);
        struct Held {
            int64_t entry, score, arrived;
            std::string nickname, code;
        };
        std::optional<Held> held;
        if (current.Step())
            held = Held{current.Int(0), current.Int(2), current.Int(3), current.Text(1), current.Text(4)};
        current.Reset();

        if (!held) {
            writer_
                .Prepared(
                    "INSERT INTO entries(day, player, nickname, score, arrived, code) VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
                .Bind(s.day, s.player, s.nickname, s.score, s.arrived, s.code)
                .Run();
            // The row id must be read before the totals insert: day is that table's row id, so the
            // insert would replace the value.
            held = Held{sqlite3_last_insert_rowid(writer_.Db()), s.score, s.arrived, s.nickname, s.code};
            writer_
                .Prepared(
                    "INSERT INTO totals(day, total) VALUES (?1, 1) ON CONFLICT(day) DO UPDATE SET total = total + 1")
                .Bind(s.day)
                .Run();
        } else if (s.score > held->score) {
            // An equal score does not come here: the earlier entry keeps its arrival time and with
            // it its place among equals.
            writer_.Prepared("UPDATE entries SET nickname = ?2, score = ?3, arrived = ?4, code = ?5 WHERE entry = ?1")
                .Bind(held->entry, s.nickname, s.score, s.arrived, s.code)
                .Run();
            held = Held{held->entry, s.score, s.arrived, s.nickname, s.code};
        }
        // True also when the player sends the standing best game again.
        out.improved = held->code == s.code;
        out.best = {0, held->entry, held->nickname, static_cast<int32_t>(held->score)};
        out.arrived = held->arrived;
        out.code = held->code;
        return out;
    }

    void CommitTogether(const std::vector<Pending*>& batch) {
        try {
            const std::lock_guard lock(writeMutex_);
            Transaction transaction(writer_);
            // In queue order, each seeing what the ones before it wrote: a copy in the same batch
            // is recognised.
            for (Pending* p : batch) p->outcome = Apply(*p->submission);
            transaction.Commit();
        } catch (const StoreUnavailable& e) {
            // The batch stands or falls together: one failure undoes them all, and each submitter
            // gets the error.
            for (Pending* p : batch) p->error = e.what();
        }
        for (Pending* p : batch) p->done = true;
    }

    // A reader connection for the length of one request.
    class Reader {
    public:
        explicit Reader(SqliteStore& store) : store_(store) {
            std::unique_lock lock(store_.readMutex_);
            // Waits while all readers are out. A request must hold one at a time, or a pool of one
            // would leave it waiting on itself.
            store_.readerFree_.wait(lock, [this] { return !store_.idle_.empty(); });
            c_ = std::move(store_.idle_.back());
            store_.idle_.pop_back();
        }
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;
        ~Reader() {
            const std::lock_guard lock(store_.readMutex_);
            store_.idle_.push_back(std::move(c_));
            store_.readerFree_.notify_one();
        }
        Connection* operator->() const { return c_.get(); }

    private:
        SqliteStore& store_;
        std::unique_ptr<Connection> c_;
    };

    // Guards queue_ and leading_.
    std::mutex queueMutex_;
    std::condition_variable batchDone_;
    std::vector<Pending*> queue_;
    bool leading_ = false;
    // Held for a whole transaction on writer_.
    std::mutex writeMutex_;
    Connection writer_;
    // Guards idle_.
    std::mutex readMutex_;
    std::condition_variable readerFree_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace

std::unique_ptr<BoardStore> OpenSqliteStore(const std::filesystem::path& file, int32_t readers) {
    return std::make_unique<SqliteStore>(file, readers);
}

}  // namespace Rimefold::Board
