// Where the board keeps its entries: one small interface, with an SQLite and a
// PostgreSQL form. Per date and player it holds the best verified score, its canonical
// code, the nickname sent with it and when it came; every game ever accepted is also
// remembered by its hash, so a copy of someone else's game is recognised.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Rimefold::Board {

using Digest = std::array<uint8_t, 32>;  // SHA-256

// The database did not answer or failed; nothing of the request was stored.
class StoreUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Submission {
    int64_t day = 0;
    Digest player{};  // the SHA-256 of the player id
    Digest game{};    // the SHA-256 of the canonical code
    std::string nickname;
    int32_t score = 0;
    std::string code;     // canonical
    int64_t arrived = 0;  // microseconds since 1970
};

struct RankedEntry {
    int64_t rank = 0;
    int64_t entry = 0;
    std::string nickname;
    int32_t score = 0;

    friend bool operator==(const RankedEntry&, const RankedEntry&) = default;
};

struct SubmitOutcome {
    bool copied = false;    // the game is another player's; nothing else is set
    bool improved = false;  // this game is now the player's entry
    RankedEntry best;
    int64_t arrived = 0;  // when the entry's score came
    std::string code;     // the entry's canonical code
    int64_t total = 0;
};

struct Standing {
    int64_t total = 0;
    std::optional<int64_t> you;  // Around: the player's rank
    std::vector<RankedEntry> entries;
};

struct StoredEntry {
    RankedEntry ranked;
    std::string code;
};

class BoardStore {
public:
    virtual ~BoardStore() = default;

    // Stores the game as the player's entry when it beats their best, in one durable
    // transaction: what it answers is on disk.
    virtual SubmitOutcome Submit(const Submission& s) = 0;
    virtual Standing Top(int64_t day, int32_t limit) = 0;
    virtual Standing Around(int64_t day, const Digest& player, int32_t span) = 0;
    virtual std::optional<StoredEntry> Entry(int64_t day, int64_t entry) = 0;
    // Every entry and game of the player; how many entries went.
    virtual int64_t DeletePlayer(const Digest& player) = 0;
    virtual bool Healthy() = 0;
};

}  // namespace Rimefold::Board
