/*
 * Turns the board's JSON answers into records, one reader for each kind of answer. A reader parses
 * the text into an object and pulls its fields through ReadInt and ReadText; the first field that
 * is missing, mistyped or out of bounds makes the whole result nothing, so callers get no
 * half-filled record. Keys that are not asked for are ignored.
 */
#include "board/board_answers.h"

#include "platform/json.h"

namespace Rimefold::BoardAnswers {
namespace {

constexpr size_t MostNickname = 64;  // bytes: 16 characters of up to 4 bytes each
constexpr size_t MostCode = 16'000;
constexpr size_t MostEntries = 200;

// Takes only whole numbers from 0 to 2147483647 and leaves `out` alone otherwise. The value is
// held in 64 bits until checked, so 2147483648 is refused instead of wrapping to a negative
// number.
bool ReadInt(const Json::Value& v, const char* key, int32_t& out) {
    const auto it = v.find(key);
    if (it == v.end() || !it->is_number_integer()) return false;
    const int64_t n = it->get<int64_t>();
    if (n < 0 || n > INT32_MAX) return false;
    out = static_cast<int32_t>(n);
    return true;
}

// `most` counts bytes and is inclusive. A text that is too long is already in `out` when this
// returns false, so the caller must drop the record.
bool ReadText(const Json::Value& v, const char* key, std::string& out, size_t most) {
    const auto it = v.find(key);
    if (it == v.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return out.size() <= most;
}

std::optional<Entry> EntryOf(const Json::Value& v, bool withCode) {
    if (!v.is_object()) return std::nullopt;
    Entry e;
    int32_t number = 0;
    if (!ReadInt(v, "rank", e.rank) || !ReadInt(v, "entry", number) || !ReadInt(v, "score", e.score) ||
        !ReadText(v, "nickname", e.nickname, MostNickname)) {
        return std::nullopt;
    }
    e.entry = number;
    if (withCode && !ReadText(v, "code", e.code, MostCode)) return std::nullopt;
    return e;
}

}  // namespace

std::optional<Submitted> ReadSubmitted(std::string_view text) {
    const std::optional<Json::Value> v = Json::ParseObject(text, "");
    if (!v) return std::nullopt;
    Submitted s;
    const auto improved = v->find("improved");
    if (!ReadText(*v, "date", s.date, 10) || !ReadInt(*v, "score", s.score) || !ReadInt(*v, "best", s.best) ||
        !ReadInt(*v, "rank", s.rank) || !ReadInt(*v, "total", s.total) || improved == v->end() ||
        !improved->is_boolean()) {
        return std::nullopt;
    }
    s.improved = improved->get<bool>();
    return s;
}

std::optional<Page> ReadPage(std::string_view text) {
    const std::optional<Json::Value> v = Json::ParseObject(text, "");
    if (!v) return std::nullopt;
    Page p;
    if (!ReadText(*v, "date", p.date, 10) || !ReadInt(*v, "total", p.total)) return std::nullopt;
    // An absent or null `you` just leaves the rank empty; any other value that is not a number in
    // range, such as "3" in quotes, refuses the page.
    if (const auto you = v->find("you"); you != v->end() && !you->is_null()) {
        int32_t rank = 0;
        if (!ReadInt(*v, "you", rank)) return std::nullopt;
        p.you = rank;
    }
    const auto entries = v->find("entries");
    // A list of 201 is refused whole, not cut to 200.
    if (entries == v->end() || !entries->is_array() || entries->size() > MostEntries) return std::nullopt;
    for (const Json::Value& e : *entries) {
        std::optional<Entry> entry = EntryOf(e, false);
        if (!entry) return std::nullopt;
        p.entries.push_back(std::move(*entry));
    }
    return p;
}

std::optional<Entry> ReadEntry(std::string_view text) {
    const std::optional<Json::Value> v = Json::ParseObject(text, "");
    if (!v) return std::nullopt;
    return EntryOf(*v, true);
}

std::optional<Refusal> ReadRefusal(std::string_view text) {
    const std::optional<Json::Value> v = Json::ParseObject(text, "");
    if (!v) return std::nullopt;
    Refusal r;
    if (!ReadText(*v, "error", r.error, 64)) return std::nullopt;
    return r;
}

std::optional<int64_t> ReadDeleted(std::string_view text) {
    const std::optional<Json::Value> v = Json::ParseObject(text, "");
    if (!v) return std::nullopt;
    int32_t n = 0;
    // Zero is a proper answer and differs from nothing, which means the text could not be read.
    if (!ReadInt(*v, "deleted", n)) return std::nullopt;
    return n;
}

}  // namespace Rimefold::BoardAnswers
