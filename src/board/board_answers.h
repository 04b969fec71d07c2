// What the daily board answers, read from its JSON into plain records. The text comes
// from the network: every reader takes anything and returns nothing for what does not
// have the expected shape; numbers are kept in range and texts in length.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Rimefold::BoardAnswers {

// POST /v1/scores: where the player's entry of the code's date stands.
struct Submitted {
    std::string date;
    int32_t score = 0;  // this code's
    int32_t best = 0;   // the player's best of the date: the entry that ranks
    bool improved = false;
    int32_t rank = 0;
    int32_t total = 0;
};

struct Entry {
    int32_t rank = 0;
    int64_t entry = 0;  // its number, for Watch
    std::string nickname;
    int32_t score = 0;
    std::string code;  // only from entries/{entry}
};

// top and around: a page of a date's board.
struct Page {
    std::string date;
    int32_t total = 0;
    std::optional<int32_t> you;  // around: the player's rank; nothing without an entry
    std::vector<Entry> entries;
};

// Any refusal: {"error": "...", "message": "..."}.
struct Refusal {
    std::string error;
};

std::optional<Submitted> ReadSubmitted(std::string_view text);
std::optional<Page> ReadPage(std::string_view text);
std::optional<Entry> ReadEntry(std::string_view text);
std::optional<Refusal> ReadRefusal(std::string_view text);
// DELETE /v1/players/me: how many entries went.
std::optional<int64_t> ReadDeleted(std::string_view text);

}  // namespace Rimefold::BoardAnswers
