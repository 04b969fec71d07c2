// The board's HTTP API against both back ends, over real HTTP on loopback: daily games
// played by the game's own bot are replayed and ranked, forged ones are refused with
// their reason, and what is refused leaves nothing behind.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <thread>

#include "core/calendar_day.h"
#include "core/daily_seed.h"
#include "tests/server/board_test_support.h"

namespace Rimefold::Board::Testing {
namespace {

using Json = nlohmann::json;

// The tests repeat this date and its neighbours as text in their URLs (2027-01-03 to 2027-01-05),
// so a change here has to be made there too.
const int64_t Today = *Core::DayOfText("2027-01-04");

// Status 0 with a null body stands for a request that got no HTTP answer at all.
struct Reply {
    int status = 0;
    Json body;
    httplib::Headers headers;
};

// Each test runs once per back end, with a server and clock of its own on a store that starts
// empty. The board works on the store it is given, so store_ is declared before board_ and
// outlives it.
class BoardApiTest : public ::testing::TestWithParam<Backend> {
protected:
    BoardApiTest()
        : folder_(std::filesystem::temp_directory_path() / ("rimefold-board-" + NewPlayerId())),
          store_(EmptyStore(GetParam(), folder_)),
          board_(*store_, Generous(), {"https://play.rimefold.example"}) {
        // Noon UTC puts Today in the middle of the open days: the tests below expect Today - 1 to
        // Today + 1 to be accepted, and Today - 2 and Today + 2 to be refused.
        board_.now = MicrosAt(Today, 12);
    }
    ~BoardApiTest() override {
        std::error_code ignored;
        // The error_code overload reports a failure instead of throwing out of a destructor. With
        // Postgres the folder is never created, and remove_all does not treat a missing path as an
        // error.
        std::filesystem::remove_all(folder_, ignored);
    }

    // High enough that no test on this fixture meets a rate limit; the limits have a test of their
    // own with small values.
    static ApiLimits Generous() { return {100000, 100000, 100000, 100000}; }

    // Parsing runs with exceptions off, so an answer that is not JSON gives a discarded value here
    // and the status can still be checked.
    static Reply ReplyOf(const httplib::Result& r) {
        if (!r) return {};
        return {r->status, Json::parse(r->body, nullptr, false), r->headers};
    }
    // Makes a new client for each call, so the threads of the concurrency test can call it without
    // sharing a connection.
    Reply Submit(const std::string& player, const std::string& nickname, const std::string& code) {
        const httplib::Headers headers{{"X-Rimefold-Player", player}};
        const Json body{{"nickname", nickname}, {"code", code}};
        return ReplyOf(board_.Client().Post("/v1/scores", headers, body.dump(), "application/json"));
    }
    // An empty player sends no header at all, which is how a request without an identity is made.
    Reply Get(const std::string& path, const std::string& player = "") {
        httplib::Headers headers;
        if (!player.empty()) headers.emplace("X-Rimefold-Player", player);
        return ReplyOf(board_.Client().Get(path.c_str(), headers));
    }

    std::filesystem::path folder_;
    std::unique_ptr<BoardStore> store_;
    LocalBoard board_;
};

TEST_P(BoardApiTest, RanksTheBotsDailyGamesByTheirReplays) {
    struct Player {
        std::string id;
        std::string code;
        int32_t score;
    };
    std::vector<Player> players;
    // Six bot seeds on the same day give six games of the same deal, each sent by a player of its
    // own.
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        const Core::SharedGame game = DailyGame(Today, seed);
        players.push_back({NewPlayerId(), Core::EncodeGameCode(game), game.score});
    }
    for (size_t i = 0; i < players.size(); ++i) {
        const Reply r = Submit(players[i].id, "Player " + std::to_string(i), players[i].code);
        ASSERT_EQ(r.status, 200) << r.body.dump();
        EXPECT_EQ(r.body["score"], players[i].score);
        // This is the player's first entry, so the best score is the one just sent.
        EXPECT_EQ(r.body["best"], players[i].score);
        EXPECT_EQ(r.body["improved"], true);
        EXPECT_EQ(r.body["total"], i + 1);
        EXPECT_EQ(r.body["date"], "2027-01-04");
        EXPECT_EQ(r.body["code"], players[i].code);
    }
    std::vector<Player> ranked = players;
    // A stable sort leaves equal scores in the order they were sent. The lookup of ranked[3] below
    // relies on the board breaking ties the same way, with the earlier entry ahead.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Player& a, const Player& b) { return a.score > b.score; });

    const Reply top = Get("/v1/boards/2027-01-04/top?limit=100");
    ASSERT_EQ(top.status, 200);
    EXPECT_EQ(top.body["total"], 6);
    ASSERT_EQ(top.body["entries"].size(), 6u);
    for (size_t i = 0; i < ranked.size(); ++i) {
        // Ranks count from 1 while the array counts from 0.
        EXPECT_EQ(top.body["entries"][i]["rank"], i + 1);
        EXPECT_EQ(top.body["entries"][i]["score"], ranked[i].score);
    }
    EXPECT_EQ(Get("/v1/boards/2027-01-04/top?limit=2").body["entries"].size(), 2u);

    // Around the fourth: one on each side with span 1.
    const Reply around = Get("/v1/boards/2027-01-04/around?span=1", ranked[3].id);
    ASSERT_EQ(around.status, 200);
    // ranked[3] is the fourth player, so span 1 covers ranks 3, 4 and 5, and the player's own
    // entry is the middle one, at index 1.
    EXPECT_EQ(around.body["you"], 4);
    ASSERT_EQ(around.body["entries"].size(), 3u);
    EXPECT_EQ(around.body["entries"][0]["rank"], 3);
    EXPECT_EQ(around.body["entries"][1]["score"], ranked[3].score);
    // A well-formed id that has sent nothing gets a null rank and an empty list.
    const Reply nobody = Get("/v1/boards/2027-01-04/around", NewPlayerId());
    EXPECT_TRUE(nobody.body["you"].is_null());
    EXPECT_TRUE(nobody.body["entries"].empty());

    // Anyone can fetch the leader's code and replay it.
    const auto leaderEntry = top.body["entries"][0]["entry"].get<int64_t>();
    const Reply leader = Get("/v1/boards/2027-01-04/entries/" + std::to_string(leaderEntry));
    ASSERT_EQ(leader.status, 200);
    EXPECT_EQ(leader.body["code"], ranked[0].code);
    EXPECT_EQ(leader.body["rank"], 1);
    // An entry is found only under its own day: the same number under the next date is not found.
    EXPECT_EQ(Get("/v1/boards/2027-01-05/entries/" + std::to_string(leaderEntry)).status, 404);

    // The leader's code sent by someone else is theirs, not a new entry.
    const Reply copy = Submit(NewPlayerId(), "Copycat", ranked[0].code);
    // The copy comes from another player id. The same code sent again by its owner is a retry and
    // gets a normal answer, as the next test shows.
    EXPECT_EQ(copy.status, 409);
    EXPECT_EQ(copy.body["error"], "copied_code");
}

TEST_P(BoardApiTest, OneGameInAnyOfItsTextsIsOneEntryAndOnlyABetterScoreReplacesIt) {
    const std::string player = NewPlayerId();
    Core::SharedGame low = DailyGame(Today, 1);
    Core::SharedGame high = DailyGame(Today, 2);
    // Which bot seed scores higher is not known beforehand, so the two are put in order; the
    // assertion after it also rules out a tie, which would make "better" meaningless.
    if (low.score > high.score) std::swap(low, high);
    ASSERT_LT(low.score, high.score);

    const Reply first = Submit(player, "Ana", Core::EncodeGameCode(low));
    ASSERT_EQ(first.status, 200);
    std::string lower = Core::EncodeGameCode(low);
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Sent again in another text, the same answer.
    const Reply again = Submit(player, "Ana", lower);
    // The whole body is compared, so a retry has to repeat even "improved" and "total" and not
    // report that nothing changed.
    EXPECT_EQ(again.body, first.body);

    const Reply better = Submit(player, "Ana B", Core::EncodeGameCode(high));
    EXPECT_EQ(better.body["improved"], true);
    EXPECT_EQ(better.body["best"], high.score);
    // A better game takes over the player's existing entry: its number stays the same and the
    // total stays 1.
    EXPECT_EQ(better.body["entry"], first.body["entry"]);
    EXPECT_EQ(better.body["total"], 1);
    // The low game goes out a third time, but now the high one is the player's best, so the answer
    // is no longer the one given before.
    const Reply worse = Submit(player, "Ana", lower);
    EXPECT_EQ(worse.body["improved"], false);
    EXPECT_EQ(worse.body["best"], high.score);
    const Reply top = Get("/v1/boards/2027-01-04/top");
    ASSERT_EQ(top.body["entries"].size(), 1u);
    // The nickname stays with the game that set the best score: the later, worse submission as
    // "Ana" does not rename the entry.
    EXPECT_EQ(top.body["entries"][0]["nickname"], "Ana B");

    // A code from before codes named their rules counts, stored in the canonical form.
    Core::SharedGame old = DailyGame(Today, 4);
    // Encoded before the rules field is cleared, so this is the text that names its rules and that
    // the board is expected to answer with.
    const std::string canonical = Core::EncodeGameCode(old);
    old.rules = 0;
    const Reply legacy = Submit(NewPlayerId(), "Old", Core::EncodeGameCode(old));
    ASSERT_EQ(legacy.status, 200) << legacy.body.dump();
    EXPECT_EQ(legacy.body["code"], canonical);
}

TEST_P(BoardApiTest, ForgedGamesAreRefusedWithTheirReasonAndLeaveNothing) {
    const Core::SharedGame real = DailyGame(Today, 5);
    // Changes a copy of the real game and encodes it again, so the text itself is well formed and
    // the refusal has to come from what the game contains.
    const auto forged = [&real](auto change) {
        Core::SharedGame g = real;
        change(g);
        return Core::EncodeGameCode(g);
    };
    const std::string played = Core::EncodeGameCode(real);
    struct Case {
        std::string code;
        int status;
        const char* reason;
    };
    // Codes that decode but hold an unacceptable game expect 422, text that is no code 400, and
    // overlong text 413. With the seed of Today - 1 the day is still open, but the moves belong to
    // another deal, so the replay refuses a move and not the date. The order matters: cases[1] is
    // used again below.
    const Case cases[] = {
        {forged([](Core::SharedGame& g) { g.score += 10; }), 422, "score_mismatch"},
        {forged([](Core::SharedGame& g) { g.log.actions[2] = g.log.actions[1]; }), 422, "move_refused"},
        {forged([](Core::SharedGame& g) { g.log.seed = Core::DailySeed(Today - 1); }), 422, "move_refused"},
        {forged([](Core::SharedGame& g) { g.log.seed = 12345; }), 422, "not_daily"},
        {Core::EncodeGameCode(DailyGame(Today - 2, 5)), 422, "date_closed"},
        {Core::EncodeGameCode(DailyGame(Today + 2, 5)), 422, "date_not_open"},
        {forged([](Core::SharedGame& g) { g.log.actions.insert(g.log.actions.begin(), {Core::ActionKind::Refresh}); }),
         422, "boosters_used"},
        {forged([](Core::SharedGame& g) {
             // Added behind the bot's last move, so all that comes before it is the genuine game.
             g.log.actions.push_back({Core::ActionKind::Thaw, 0, 0, 3});
         }),
         422, "second_chance_used"},
        {forged([](Core::SharedGame& g) { g.rules ^= 1u; }), 422, "other_rules"},
        {forged([](Core::SharedGame& g) { g.log.actions.resize(g.log.actions.size() / 2); }), 422, "not_finished"},
        {forged([](Core::SharedGame& g) { g.log.actions.clear(); }), 422, "not_finished"},
        {played.substr(0, played.size() - 3), 400, "bad_code"},
        {"hello", 400, "bad_code"},
        {std::string(20000, '0'), 413, "too_large"},
    };
    for (const Case& c : cases) {
        // A new player for each case keeps one refusal from affecting the next.
        const Reply r = Submit(NewPlayerId(), "Forger", c.code);
        EXPECT_EQ(r.status, c.status) << c.reason << ' ' << r.body.dump();
        EXPECT_EQ(r.body["error"], c.reason) << r.body.dump();
        EXPECT_FALSE(r.body["message"].get<std::string>().empty());
    }
    // cases[1] overwrites actions[2] with a repeat of actions[1]. The answer counts moves from 1,
    // so index 2 is reported as move 3.
    const Reply moved = Submit(NewPlayerId(), "Forger", cases[1].code);
    EXPECT_EQ(moved.body["move"], 3);
    // Checked after all the refusals for this day; the two accepted games below go to other days.
    EXPECT_EQ(Get("/v1/boards/2027-01-04/top").body["total"], 0);

    // Yesterday west of here and tomorrow east of here are both open at noon UTC.
    EXPECT_EQ(Submit(NewPlayerId(), "West", Core::EncodeGameCode(DailyGame(Today - 1, 5))).status, 200);
    EXPECT_EQ(Submit(NewPlayerId(), "East", Core::EncodeGameCode(DailyGame(Today + 1, 5))).status, 200);
}

TEST_P(BoardApiTest, BadRequestsGetAClearAnswerAndNothingStored) {
    const std::string code = DailyCode(Today, 6);
    const std::string player = NewPlayerId();
    struct Case {
        std::string player;
        std::string body;
        int status;
        const char* reason;
    };
    // A body that would be accepted, so the first three cases can fail only because of the player
    // id.
    const Json good{{"nickname", "Ana"}, {"code", code}};
    // Player ids are 32 lowercase hex digits: a missing one, capitals and a 33rd digit are
    // refused. The padded body holds a valid nickname and code, so only its size is at fault. The
    // last two names show that a zero-width space or dots between the letters do not get a
    // reserved word through.
    const Case cases[] = {
        {"", good.dump(), 400, "bad_player"},
        {"0123456789ABCDEF0123456789ABCDEF", good.dump(), 400, "bad_player"},
        {player + "0", good.dump(), 400, "bad_player"},
        {player, "not json", 400, "bad_request"},
        {player, "[1,2]", 400, "bad_request"},
        {player, Json{{"nickname", 5}, {"code", code}}.dump(), 400, "bad_request"},
        {player, Json{{"code", code}}.dump(), 400, "bad_request"},
        {player, Json{{"nickname", "Ana"}, {"code", code}, {"pad", std::string(40000, 'x')}}.dump(), 413, "too_large"},
        {player, Json{{"nickname", ""}, {"code", code}}.dump(), 400, "bad_nickname"},
        {player, Json{{"nickname", "Ad\u200Bmin"}, {"code", code}}.dump(), 400, "bad_nickname"},
        {player, Json{{"nickname", "the A.D.M.I.N"}, {"code", code}}.dump(), 400, "bad_nickname"},
    };
    for (const Case& c : cases) {
        httplib::Headers headers;
        if (!c.player.empty()) headers.emplace("X-Rimefold-Player", c.player);
        // Posted directly because Submit builds its own JSON and could not send a broken body.
        const Reply r = ReplyOf(board_.Client().Post("/v1/scores", headers, c.body, "application/json"));
        EXPECT_EQ(r.status, c.status) << c.reason;
        EXPECT_EQ(r.body["error"], c.reason) << r.body.dump();
    }
    // February 30 has the right shape but is no day. The limits 0 and 101 lie just outside the
    // range, since the ranking test uses 100, and "1e2" is not read as 100.
    for (const char* path : {"/v1/boards/2027-02-30/top", "/v1/boards/2027-01-04/top?limit=0",
                             "/v1/boards/2027-01-04/top?limit=101", "/v1/boards/2027-01-04/top?limit=1e2"}) {
        EXPECT_EQ(Get(path).status, 400) << path;
    }
    EXPECT_EQ(Get("/v1/boards/2027-01-04/around?span=26", player).status, 400);
    EXPECT_EQ(Get("/v1/boards/2027-01-04/around").body["error"], "bad_player");
    // An entry number that is not a number, or is too large for 64 bits, is answered like an entry
    // that does not exist: 404, not 400.
    for (const char* path : {"/", "/v2/health", "/v1/boards/2027-01-04", "/v1/boards/2027-01-04/entries/x",
                             "/v1/boards/2027-01-04/entries/99999999999999999999"}) {
        EXPECT_EQ(Get(path).status, 404) << path;
    }
    // Most of the bodies above carried a playable code, so a total of 0 shows that none was stored
    // on the way to its refusal.
    EXPECT_EQ(Get("/v1/boards/2027-01-04/top").body["total"], 0);
    EXPECT_EQ(Get("/v1/health").body["status"], "ok");
}

TEST_P(BoardApiTest, APlayerDeletesEveryEntryOfTheirsAndNoOneElses) {
    const std::string mine = NewPlayerId();
    const std::string theirs = NewPlayerId();
    ASSERT_EQ(Submit(mine, "Me", DailyCode(Today, 7)).status, 200);
    ASSERT_EQ(Submit(mine, "Me", DailyCode(Today - 1, 7)).status, 200);
    ASSERT_EQ(Submit(theirs, "Them", DailyCode(Today, 8)).status, 200);
    httplib::Client client = board_.Client();
    const Reply deleted = ReplyOf(client.Delete("/v1/players/me", {{"X-Rimefold-Player", mine}}));
    ASSERT_EQ(deleted.status, 200);
    // Counts entries over all days: one for Today and one for the day before.
    EXPECT_EQ(deleted.body["deleted"], 2);
    EXPECT_EQ(Get("/v1/boards/2027-01-04/top").body["total"], 1);
    EXPECT_EQ(Get("/v1/boards/2027-01-03/top").body["total"], 0);
    EXPECT_TRUE(Get("/v1/boards/2027-01-04/around", mine).body["you"].is_null());
    // Deleting again is not an error; it finds nothing and reports 0.
    EXPECT_EQ(ReplyOf(client.Delete("/v1/players/me", {{"X-Rimefold-Player", mine}})).body["deleted"], 0);
    // Their game is theirs again to send.
    EXPECT_EQ(Submit(mine, "Me", DailyCode(Today, 7)).status, 200);
}

TEST_P(BoardApiTest, TheBrowserBuildsOriginMayCallAndOthersGetNoPermission) {
    httplib::Client client = board_.Client();
    // What a browser sends by itself before a cross-origin POST with a custom header.
    const httplib::Headers asked{{"Origin", "https://play.rimefold.example"},
                                 {"Access-Control-Request-Method", "POST"},
                                 {"Access-Control-Request-Headers", "x-rimefold-player,content-type"}};
    const auto preflight = client.Options("/v1/scores", asked);
    ASSERT_TRUE(preflight);
    EXPECT_EQ(preflight->status, 204);
    EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), "https://play.rimefold.example");
    EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Headers").find("X-Rimefold-Player"), std::string::npos);
    const auto allowed = client.Get("/v1/health", {{"Origin", "https://play.rimefold.example"}});
    EXPECT_EQ(allowed->get_header_value("Access-Control-Allow-Origin"), "https://play.rimefold.example");
    const auto other = client.Get("/v1/health", {{"Origin", "https://elsewhere.example"}});
    // Leaving the header out is what makes a browser withhold the answer from the page on the
    // other origin.
    EXPECT_FALSE(other->has_header("Access-Control-Allow-Origin"));
}

TEST_P(BoardApiTest, ConcurrentSubmissionsAllCountOnce) {
    std::vector<std::string> codes;
    for (uint64_t seed = 20; seed < 36; ++seed) codes.push_back(DailyCode(Today, seed));
    std::vector<std::thread> senders;
    std::atomic<int> accepted{0};
    // Thread t takes codes t, t + 4, t + 8 and t + 12, so the 16 codes are shared out without
    // overlap. The lambda copies t because the loop goes on changing it.
    for (size_t t = 0; t < 4; ++t) {
        senders.emplace_back([&, t] {
            for (size_t i = t; i < codes.size(); i += 4) {
                const std::string player = NewPlayerId();
                // Twice each, as a client retrying on a lost answer would.
                accepted += Submit(player, "Racer", codes[i]).status == 200;
                accepted += Submit(player, "Racer", codes[i]).status == 200;
            }
        });
    }
    for (std::thread& s : senders) s.join();
    // 16 codes sent twice make 32 accepted answers, but only 16 entries, as the retry comes from
    // the same player.
    EXPECT_EQ(accepted, 32);
    const Reply top = Get("/v1/boards/2027-01-04/top?limit=100");
    EXPECT_EQ(top.body["total"], 16);
    EXPECT_EQ(top.body["entries"].size(), 16u);
}

// The name function ends each test name in Sqlite or Postgres instead of a number; gtest allows
// only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Backends, BoardApiTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return NameOf(info.param); });

// Limits: a player sending too fast is told when to come back, and other players are not.
TEST(BoardLimits, APlayerOrAnAddressOverItsRateIsToldWhenToComeBack) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("rimefold-board-" + NewPlayerId());
    // Declared before the board, so that the server is stopped before its store is closed.
    const auto store = EmptyStore(Backend::Sqlite, folder);
    LocalBoard board(*store, {60, 3, 600, 10});
    board.now = MicrosAt(Today, 12);
    httplib::Client client = board.Client();
    const std::string player = NewPlayerId();
    const httplib::Headers headers{{"X-Rimefold-Player", player}};
    // The clock stands still, so no allowance comes back between the calls: three pass and the
    // fourth is refused.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(client.Get("/v1/boards/2027-01-04/around", headers)->status, 200);
    const auto limited = client.Get("/v1/boards/2027-01-04/around", headers);
    EXPECT_EQ(limited->status, 429);
    EXPECT_EQ(limited->get_header_value("Retry-After"), "1");
    // Same address, other player: the refusal above was for the player alone.
    EXPECT_EQ(client.Get("/v1/boards/2027-01-04/around", {{"X-Rimefold-Player", NewPlayerId()}})->status, 200);
    // One second, just what Retry-After asked for.
    board.now = board.now + 1'000'000;
    EXPECT_EQ(client.Get("/v1/boards/2027-01-04/around", headers)->status, 200);
    int answered = 0;
    // These requests name no player, so only the limit on the address can stop them. The test asks
    // that some be refused, not how many.
    for (int i = 0; i < 20; ++i) answered += client.Get("/v1/boards/2027-01-04/top")->status == 200;
    EXPECT_LT(answered, 20);
    // Health is still answered while the address is over its limit.
    EXPECT_EQ(client.Get("/v1/health")->status, 200);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Rimefold::Board::Testing
