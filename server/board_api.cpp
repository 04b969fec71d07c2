/*
 * Turns a plain request into a JSON answer for the board: health, submitting a game, forgetting a
 * player, and reading the top, the places around a player or one entry. Handle splits the path,
 * charges the address, settles the route, charges the player where the route needs one, then asks
 * the store or hands over to Submit. Submit has check_ judge the code before anything is written.
 * Deletions and improved scores make tops_ forget, so that the top does not go on showing old
 * places. A StoreUnavailable thrown on the way becomes a 503.
 */
#include "server/board_api.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <limits>
#include <string_view>
#include <vector>

#include "core/calendar_day.h"
#include "platform/hex.h"
#include "server/player_key.h"

namespace Rimefold::Board {
namespace {

using Json = nlohmann::json;

// The replace handler swaps invalid UTF-8 for U+FFFD; with the default handler dump would throw on
// such a string and the request would get no answer.
ApiResponse Answer(int status, const Json& body) {
    return {status, body.dump(-1, ' ', false, Json::error_handler_t::replace), 0};
}

ApiResponse Refuse(int status, std::string_view reason, std::string_view message) {
    return Answer(status, Json{{"error", reason}, {"message", message}});
}

struct RefusalText {
    int status;
    const char* reason;
    const char* message;
};

// Submit calls this only for a real refusal, so None, or a value without a case, falls through to
// the 500 at the end.
RefusalText TextOf(Refusal r) {
    switch (r) {
        case Refusal::TooLarge: return {413, "too_large", "The code is longer than any game could be."};
        case Refusal::BadCode:
            return {400, "bad_code", "The code cannot be read: it is damaged, cut short or not a game code."};
        case Refusal::NotDaily: return {422, "not_daily", "Only games of the daily challenge count on the board."};
        case Refusal::DateNotOpen: return {422, "date_not_open", "That day has not begun anywhere on Earth yet."};
        case Refusal::DateClosed: return {422, "date_closed", "The board of that day is closed."};
        case Refusal::OtherRules: return {422, "other_rules", "The game was made with other rules than this board's."};
        case Refusal::BoostersUsed:
            return {422, "boosters_used", "Games that used a booster do not count on the board."};
        case Refusal::SecondChanceUsed:
            return {422, "second_chance_used", "Games that took a second chance do not count on the board."};
        case Refusal::MoveRefused: return {422, "move_refused", "The replay refuses a move of the game."};
        case Refusal::NotFinished: return {422, "not_finished", "Only finished games count on the board."};
        case Refusal::ScoreMismatch:
            return {422, "score_mismatch", "The replay of the game does not reach the score it claims."};
        case Refusal::None: break;
    }
    return {500, "internal", "The server could not judge the game."};
}

Json EntryJson(const RankedEntry& e) {
    return {{"rank", e.rank}, {"entry", e.entry}, {"nickname", e.nickname}, {"score", e.score}};
}

// Starting from Json::array() makes an empty board come out as [] and not null.
Json EntriesJson(const std::vector<RankedEntry>& entries) {
    Json list = Json::array();
    for (const RankedEntry& e : entries) list.push_back(EntryJson(e));
    return list;
}

// Splits "/v1/players/me" into "v1", "players", "me". The parts are views into path, which must
// outlive them. A path that does not start with a slash gives no parts, and a trailing slash adds
// an empty last part, so "/v1/health/" has three parts and matches no route.
std::vector<std::string_view> PartsOf(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        if (path.front() != '/') return {};
        path.remove_prefix(1);
        const size_t end = path.find('/');
        parts.push_back(path.substr(0, end));
        path = end == std::string_view::npos ? std::string_view() : path.substr(end);
    }
    return parts;
}

// A whole number in [low, high] written plainly; nothing otherwise.
std::optional<int64_t> NumberIn(std::string_view text, int64_t low, int64_t high) {
    // Eighteen digits always fit an int64_t, so from_chars below cannot overflow and its result
    // needs no check. Longer texts are refused even when high is larger; signs and spaces fail the
    // digit test, while leading zeros pass.
    if (text.empty() || text.size() > 18) return std::nullopt;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value < low || value > high) return std::nullopt;
    return value;
}

// A query value in [low, high], or fallback when it is not given; nothing when it is wrong.
std::optional<int64_t> QueryNumber(const ApiRequest& r, const std::string& name, int64_t low, int64_t high,
                                   int64_t fallback) {
    // A missing parameter gives the fallback, but one that is present and empty or out of range
    // gives nothing, which the callers answer with a 400.
    const auto it = r.query.find(name);
    if (it == r.query.end()) return fallback;
    return NumberIn(it->second, low, high);
}

ApiResponse Limited(int32_t wait) {
    ApiResponse r = Refuse(429, "rate_limited", "Too many requests: try again a little later.");
    r.retryAfter = wait;
    return r;
}

// One answer serves unknown paths, wrong methods and entries that do not exist; each return copies
// it.
const ApiResponse NotFound = Refuse(404, "not_found", "There is nothing at this address.");

}  // namespace

// The store, check and nickname rules are held by reference and must outlive this object. The
// limits are read only here, so changing them later has no effect.
BoardApi::BoardApi(BoardStore& store, const SubmissionCheck& check, const NicknameRules& nicknames,
                   const ApiLimits& limits, std::function<int64_t()> clock)
    : store_(store),
      check_(check),
      nicknames_(nicknames),
      clock_(std::move(clock)),
      players_(limits.playerPerMinute, limits.playerBurst),
      addresses_(limits.addressPerMinute, limits.addressBurst) {}

ApiResponse BoardApi::Handle(const ApiRequest& request) {
    const std::vector<std::string_view> parts = PartsOf(request.path);
    if (parts.size() < 2 || parts[0] != "v1") return NotFound;
    try {
        // Health is answered before the rate limiter, so frequent probes are neither refused nor
        // counted against their address.
        if (parts.size() == 2 && parts[1] == "health") {
            if (request.method != "GET") return NotFound;
            if (!store_.Healthy()) return Refuse(503, "unavailable", "The database does not answer.");
            return Answer(200, Json{{"status", "ok"}});
        }
        const int64_t now = clock_();
        // Take gives 0 to let the request pass, otherwise the wait to report. It comes before
        // routing, so requests for unknown paths use up the address's allowance too.
        if (const int32_t wait = addresses_.Take(request.address, now)) return Limited(wait);

        const bool scores = parts.size() == 2 && parts[1] == "scores" && request.method == "POST";
        const bool forget =
            parts.size() == 3 && parts[1] == "players" && parts[2] == "me" && request.method == "DELETE";
        // These shapes guard the indexing further down: four parts for top and around, five for
        // entries, so parts[4] exists once the other two are ruled out.
        const bool board = parts.size() >= 4 && parts[1] == "boards" && request.method == "GET" &&
                           ((parts.size() == 4 && (parts[3] == "top" || parts[3] == "around")) ||
                            (parts.size() == 5 && parts[3] == "entries"));
        if (!scores && !forget && !board) return NotFound;
        if (request.body.size() > MaxBody) return Refuse(413, "too_large", "The request is too large.");

        std::optional<Digest> player;
        // Only these routes need to know the player; top and entries can be read without the
        // header. The player's allowance is charged after the address's, under the hex of the
        // derived key and not the header itself.
        if (scores || forget || (board && parts[3] == "around")) {
            player = PlayerKeyOf(request.player);
            if (!player)
                return Refuse(400, "bad_player", "X-Rimefold-Player must be 32 lower-case hexadecimal characters.");
            if (const int32_t wait = players_.Take(LowerHex(*player), now)) return Limited(wait);
        }
        if (scores) return Submit(request, *player);
        if (forget) {
            const int64_t deleted = store_.DeletePlayer(*player);
            tops_.Forget();
            return Answer(200, Json{{"deleted", deleted}});
        }

        const std::optional<int64_t> day = Core::DayOfText(parts[2]);
        if (!day) return Refuse(400, "bad_request", "The date must be written YYYY-MM-DD.");
        if (parts[3] == "top") {
            const std::optional<int64_t> limit = QueryNumber(request, "limit", 1, 100, 10);
            if (!limit) return Refuse(400, "bad_request", "limit must be a whole number from 1 to 100.");
            // The loader asks for TopCache::Size rows whatever limit this request has, so that
            // what is loaded can also serve requests with another limit.
            const Standing s =
                tops_.Top(*day, static_cast<int32_t>(*limit), now, [&] { return store_.Top(*day, TopCache::Size); });
            return Answer(200,
                          Json{{"date", Core::DayText(*day)}, {"total", s.total}, {"entries", EntriesJson(s.entries)}});
        }
        if (parts[3] == "around") {
            const std::optional<int64_t> span = QueryNumber(request, "span", 0, 25, 3);
            if (!span) return Refuse(400, "bad_request", "span must be a whole number from 0 to 25.");
            const Standing s = store_.Around(*day, *player, static_cast<int32_t>(*span));
            // The player was set above for this route, so reading it is sound; "you" is null when
            // the standing holds no place for them.
            return Answer(200, Json{{"date", Core::DayText(*day)},
                                    {"total", s.total},
                                    {"you", s.you ? Json(*s.you) : Json(nullptr)},
                                    {"entries", EntriesJson(s.entries)}});
        }
        // Only the entries route is left here. A malformed number gets the same 404 as an absent
        // entry, not a 400.
        const std::optional<int64_t> entry = NumberIn(parts[4], 1, std::numeric_limits<int64_t>::max());
        if (!entry) return NotFound;
        const std::optional<StoredEntry> stored = store_.Entry(*day, *entry);
        if (!stored) return NotFound;
        Json body = EntryJson(stored->ranked);
        body["code"] = stored->code;
        return Answer(200, body);
    } catch (const StoreUnavailable&) {
        return Refuse(503, "unavailable", "The database does not answer; nothing was stored. Try again later.");
    }
}

ApiResponse BoardApi::Submit(const ApiRequest& request, const Digest& player) {
    // With exceptions turned off, broken JSON gives a discarded value, which fails is_object()
    // below. The contains() tests must stay ahead of the lookups, since operator[] on a const
    // object must not be given a missing key.
    const Json body = Json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("nickname") || !body["nickname"].is_string() || !body.contains("code") ||
        !body["code"].is_string())
        return Refuse(400, "bad_request", "The body must be JSON with the strings \"nickname\" and \"code\".");
    // The nickname is settled first, so a bad one is refused without the work of judging the game.
    const std::optional<std::string> nickname = nicknames_.Accept(body["nickname"].get_ref<const std::string&>());
    if (!nickname)
        return Refuse(400, "bad_nickname",
                      "A nickname is 1 to 16 letters or digits, with single spaces, hyphens, underscores or dots "
                      "between them, and no word the board does not allow.");
    const CheckedGame game = check_.Check(body["code"].get_ref<const std::string&>(), clock_());
    if (game.refusal != Refusal::None) {
        const RefusalText text = TextOf(game.refusal);
        ApiResponse refused = Refuse(text.status, text.reason, text.message);
        // This refusal also tells which move failed: the finished body is parsed again to add
        // "move" and a message that names it.
        if (game.refusal == Refusal::MoveRefused) {
            Json withMove = Json::parse(refused.body);
            withMove["move"] = game.move;
            withMove["message"] = "The replay refuses move " + std::to_string(game.move) + " of the game.";
            refused = Answer(text.status, withMove);
        }
        return refused;
    }
    Submission s;
    s.day = game.day;
    s.player = player;
    // The hash and the stored code both come from the code that Check returned, not from the text
    // in the request, so they belong to each other.
    s.game = Sha256(game.code);
    s.nickname = *nickname;
    s.score = game.score;
    s.code = game.code;
    // The clock is read again after the check, so the arrival can be later than the time the day
    // was judged by.
    s.arrived = clock_();
    const SubmitOutcome out = store_.Submit(s);
    // Without this the cached top could go on showing the player's earlier place. A game that
    // improves nothing leaves the cache alone.
    if (out.improved) tops_.Forget();
    if (out.copied) return Refuse(409, "copied_code", "This game is already another player's entry on the board.");
    // "score" is this game's, while "best", "rank" and "entry" describe the best entry the store
    // reports, so they can differ when "improved" is false.
    return Answer(200, Json{{"date", Core::DayText(game.day)},
                            {"score", game.score},
                            {"best", out.best.score},
                            {"improved", out.improved},
                            {"rank", out.best.rank},
                            {"total", out.total},
                            {"entry", out.best.entry},
                            {"code", out.code}});
}

}  // namespace Rimefold::Board
