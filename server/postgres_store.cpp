/*
 * Keeps the board in PostgreSQL through a fixed number of pooled connections. Each request runs as
 * a job inside WithWork, which lends it a connection and an open transaction; a job that writes
 * commits itself, and one that only reads is rolled back when it returns. Submit remembers the
 * game, offers it as the player's entry and counts the entry if it is new, all in one transaction,
 * then works out the rank in a second. Ranks, pages and the index share one order: higher score,
 * then earlier arrival, then lower entry number.
 */
#include "server/postgres_store.h"

#include <pqxx/pqxx>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <type_traits>
#include <vector>

namespace Rimefold::Board {
namespace {

// UNIQUE(day, player) is what the offer statement's ON CONFLICT relies on, and it limits a player
// to one entry a day. The key on games gives a game one owner across all days.
constexpr const char* Schema = R"sql(
CREATE TABLE IF NOT EXISTS entries(
  entry BIGSERIAL PRIMARY KEY,
  day BIGINT NOT NULL,
  player BYTEA NOT NULL,
  nickname TEXT NOT NULL,
  score INTEGER NOT NULL,
  arrived BIGINT NOT NULL,
  code TEXT NOT NULL,
  UNIQUE(day, player));
CREATE INDEX IF NOT EXISTS entries_rank ON entries(day, score DESC, arrived, entry);
CREATE INDEX IF NOT EXISTS entries_player ON entries(player);
CREATE TABLE IF NOT EXISTS games(game BYTEA PRIMARY KEY, day BIGINT NOT NULL, player BYTEA NOT NULL);
CREATE INDEX IF NOT EXISTS games_player ON games(player);
CREATE TABLE IF NOT EXISTS totals(day BIGINT NOT NULL, shard SMALLINT NOT NULL, total BIGINT NOT NULL,
  PRIMARY KEY(day, shard));
)sql";

// A day's total is kept in this many rows, so that concurrent first entries rarely wait
// on one another's row lock.
constexpr int32_t TotalShards = 16;

struct Prepared {
    const char* name;
    const char* sql;
};
// The order in "ahead" and "page" must stay the same, or a rank counted by one would not match the
// place given by the other. In "offer", a new row has xmax 0 and an overwritten one does not,
// which tells a first entry from an improvement; a score that is not higher returns no row at all.
constexpr Prepared Statements[] = {
    {"owner", "SELECT player = $2 FROM games WHERE game = $1"},
    {"remember", "INSERT INTO games(game, day, player) VALUES ($1, $2, $3) ON CONFLICT (game) DO NOTHING"},
    {"offer",
     "INSERT INTO entries(day, player, nickname, score, arrived, code) VALUES ($1, $2, $3, $4, $5, $6) "
     "ON CONFLICT (day, player) DO UPDATE SET nickname = EXCLUDED.nickname, score = EXCLUDED.score, "
     "arrived = EXCLUDED.arrived, code = EXCLUDED.code WHERE entries.score < EXCLUDED.score "
     "RETURNING (xmax = 0) AS inserted"},
    {"count",
     "INSERT INTO totals(day, shard, total) VALUES ($1, $2, 1) "
     "ON CONFLICT (day, shard) DO UPDATE SET total = totals.total + 1"},
    {"held", "SELECT entry, nickname, score, arrived, code FROM entries WHERE day = $1 AND player = $2"},
    {"ahead",
     "SELECT count(*) FROM entries WHERE day = $1 AND (score > $2 OR (score = $2 AND (arrived, entry) < ($3, $4)))"},
    {"total", "SELECT coalesce(sum(total), 0) FROM totals WHERE day = $1"},
    {"page",
     "SELECT entry, nickname, score FROM entries WHERE day = $1 ORDER BY score DESC, arrived, entry "
     "LIMIT $2 OFFSET $3"},
    {"entry", "SELECT nickname, score, arrived, code FROM entries WHERE entry = $1 AND day = $2"},
    {"uncount",
     "UPDATE totals t SET total = t.total - d.n FROM (SELECT day, count(*) AS n FROM entries WHERE player = $1 "
     "GROUP BY day) d WHERE t.day = d.day AND t.shard = $2"},
    {"forget_entries", "DELETE FROM entries WHERE player = $1"},
    {"forget_games", "DELETE FROM games WHERE player = $1"},
};

pqxx::binarystring Bytes(const Digest& d) { return pqxx::binarystring(d.data(), d.size()); }

// Counting and uncounting must pick the same shard for a player, so it comes from the key alone: a
// first byte of 37 gives shard 5.
int32_t ShardOf(const Digest& player) { return player[0] % TotalShards; }

class PostgresStore final : public BoardStore {
public:
    PostgresStore(std::string conninfo, int32_t connections) : conninfo_(std::move(conninfo)) {
        try {
            // The tables are made before the pool is filled, since Open prepares statements that
            // refer to them.
            pqxx::connection c(conninfo_);
            pqxx::work w(c);
            w.exec(Schema);
            w.commit();
        } catch (const std::exception& e) {
            throw StoreUnavailable(std::string("postgresql: ") + e.what());
        }
        // At least one connection, or every request would wait for ever in Acquire.
        for (int32_t i = 0; i < std::max(1, connections); ++i) idle_.push_back(Open());
    }

    SubmitOutcome Submit(const Submission& s) override {
        SubmitOutcome out = WithWork([&](pqxx::work& w) {
            SubmitOutcome out;
            const pqxx::binarystring game = Bytes(s.game);
            const pqxx::binarystring player = Bytes(s.player);
            // The insert itself decides who owns the game: of two requests with the same game at
            // once, the second waits for the first and, once that commits, inserts nothing.
            const bool fresh = w.exec_prepared("remember", game, s.day, player).affected_rows() == 1;
            if (!fresh) {
                const pqxx::result owner = w.exec_prepared("owner", game, player);
                // No row here means the game was deleted after the insert met it; that is answered
                // as a copy too.
                out.copied = owner.empty() || !owner[0][0].as<bool>();
                // Leaves without a commit, which loses nothing: the insert added no row.
                if (out.copied) return out;
            } else {
                const pqxx::result offered =
                    w.exec_prepared("offer", s.day, player, s.nickname, s.score, s.arrived, s.code);
                // Only a first entry raises the day's total; an improvement returns false, and a
                // lower or equal score no row.
                if (!offered.empty() && offered[0][0].as<bool>()) w.exec_prepared("count", s.day, ShardOf(s.player));
            }
            // Reads back whatever stands now, the new game or the older one that was not beaten. A
            // game the player has sent before skips the offer and comes straight here.
            const pqxx::row held = w.exec_prepared1("held", s.day, player);
            const auto entry = held[0].as<int64_t>();
            const auto score = held[2].as<int32_t>();
            const auto arrived = held[3].as<int64_t>();
            out.code = held[4].as<std::string>();
            // Compares codes, so sending the standing best game again also reports improved.
            out.improved = out.code == s.code;
            out.best = {0, entry, held[1].as<std::string>(), score};
            out.arrived = arrived;
            w.commit();
            return out;
        });
        if (out.copied) return out;
        // The count of entries ahead runs after the commit, holding no lock a later submission waits for.
        return WithWork([&](pqxx::work& w) {
            out.best.rank = Ahead(w, s.day, out.best.score, out.arrived, out.best.entry) + 1;
            out.total = Total(w, s.day);
            return out;
        });
    }

    Standing Top(int64_t day, int32_t limit) override {
        return WithWork([&](pqxx::work& w) { return Standing{Total(w, day), std::nullopt, Page(w, day, 0, limit)}; });
    }

    Standing Around(int64_t day, const Digest& player, int32_t span) override {
        return WithWork([&](pqxx::work& w) {
            Standing standing{Total(w, day), std::nullopt, {}};
            const pqxx::result held = w.exec_prepared("held", day, Bytes(player));
            if (held.empty()) return standing;
            const int64_t rank =
                Ahead(w, day, held[0][2].as<int32_t>(), held[0][3].as<int64_t>(), held[0][0].as<int64_t>()) + 1;
            standing.you = rank;
            // Near the top the window is cut, not moved: rank 3 with span 5 gives first 1 and 8
            // rows, ranks 1 to 8; rank 10 with span 2 gives ranks 8 to 12.
            const int64_t first = std::max<int64_t>(1, rank - span);
            standing.entries = Page(w, day, first - 1, rank + span - first + 1);
            return standing;
        });
    }

    std::optional<StoredEntry> Entry(int64_t day, int64_t entry) override {
        return WithWork([&](pqxx::work& w) -> std::optional<StoredEntry> {
            // The day must match too, so a number from another day finds nothing.
            const pqxx::result r = w.exec_prepared("entry", entry, day);
            if (r.empty()) return std::nullopt;
            const auto score = r[0][1].as<int32_t>();
            const int64_t rank = Ahead(w, day, score, r[0][2].as<int64_t>(), entry) + 1;
            return StoredEntry{{rank, entry, r[0][0].as<std::string>(), score}, r[0][3].as<std::string>()};
        });
    }

    int64_t DeletePlayer(const Digest& player) override {
        return WithWork([&](pqxx::work& w) {
            const pqxx::binarystring key = Bytes(player);
            // Must come before the delete, because it counts the player's entries per day from the
            // rows about to go.
            w.exec_prepared("uncount", key, ShardOf(player));
            const auto deleted = static_cast<int64_t>(w.exec_prepared("forget_entries", key).affected_rows());
            w.exec_prepared("forget_games", key);
            w.commit();
            return deleted;
        });
    }

    bool Healthy() override {
        try {
            return WithWork([](pqxx::work& w) { return w.exec1("SELECT 1")[0].as<int>() == 1; });
        } catch (const StoreUnavailable&) {
            return false;
        }
    }

private:
    std::unique_ptr<pqxx::connection> Open() {
        try {
            auto c = std::make_unique<pqxx::connection>(conninfo_);
            for (const Prepared& p : Statements) c->prepare(p.name, p.sql);
            return c;
        } catch (const std::exception& e) {
            throw StoreUnavailable(std::string("postgresql: ") + e.what());
        }
    }

    static int64_t Ahead(pqxx::work& w, int64_t day, int32_t score, int64_t arrived, int64_t entry) {
        return w.exec_prepared1("ahead", day, score, arrived, entry)[0].as<int64_t>();
    }
    static int64_t Total(pqxx::work& w, int64_t day) { return w.exec_prepared1("total", day)[0].as<int64_t>(); }
    static std::vector<RankedEntry> Page(pqxx::work& w, int64_t day, int64_t offset, int64_t count) {
        std::vector<RankedEntry> entries;
        for (const pqxx::row& row : w.exec_prepared("page", day, count, offset)) {
            // The rank is the place in the order: offset 7 gives the first row rank 8.
            entries.push_back({offset + static_cast<int64_t>(entries.size()) + 1, row[0].as<int64_t>(),
                               row[1].as<std::string>(), row[2].as<int32_t>()});
        }
        return entries;
    }

    // Runs job in a transaction on a pooled connection; a lost connection is dropped and
    // opened again next time, and every database failure becomes StoreUnavailable.
    template <typename Job>
    std::invoke_result_t<Job&, pqxx::work&> WithWork(Job job) {
        std::unique_ptr<pqxx::connection> c = Acquire();
        try {
            if (!c) c = Open();
            std::optional<std::invoke_result_t<Job&, pqxx::work&>> result;
            {
                // The transaction ends (a read is rolled back) before another request may take the connection.
                pqxx::work w(*c);
                result.emplace(job(w));
            }
            Release(std::move(c));
            return std::move(*result);
        } catch (const StoreUnavailable&) {
            Release(nullptr);
            throw;
        } catch (const std::exception& e) {
            // A connection that is still open after a failed statement goes back for reuse. Either
            // way a place is released, or the pool would shrink by one for good.
            const bool lost = c == nullptr || !c->is_open();
            Release(lost ? nullptr : std::move(c));
            throw StoreUnavailable(std::string("postgresql: ") + e.what());
        }
    }

    std::unique_ptr<pqxx::connection> Acquire() {
        std::unique_lock lock(mutex_);
        // A request waits here without a time limit while all the connections are out.
        free_.wait(lock, [this] { return !idle_.empty(); });
        std::unique_ptr<pqxx::connection> c = std::move(idle_.back());
        idle_.pop_back();
        return c;
    }
    // A null connection keeps its place in the pool, to be opened on its next use.
    void Release(std::unique_ptr<pqxx::connection> c) {
        const std::lock_guard lock(mutex_);
        idle_.push_back(std::move(c));
        free_.notify_one();
    }

    std::string conninfo_;
    std::mutex mutex_;
    std::condition_variable free_;
    // Guarded by mutex_; may hold null pointers.
    std::vector<std::unique_ptr<pqxx::connection>> idle_;
};

}  // namespace

std::unique_ptr<BoardStore> OpenPostgresStore(const std::string& conninfo, int32_t connections) {
    return std::make_unique<PostgresStore>(conninfo, connections);
}

}  // namespace Rimefold::Board
