// The board client's small parts: made and brought nicknames, the player id, the retry
// schedule, reading whatever the network sends as the board's answers, and what stands in
// when the system has no network library.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/board_answers.h"
#include "board/curl_library.h"
#include "board/nickname.h"
#include "board/player_id.h"
#include "board/retry_schedule.h"
#include "board/unreachable_transport.h"

namespace Rimefold {
namespace {

// Checked must hand each made name back unchanged, which shows both that it is allowed and that it
// had nothing to trim. Two seeds may make the same name, so the count asks for more than 400
// different names out of 500 seeds, not for all of them to differ.
TEST(NicknameTest, MadeNamesKeepTheBoardsRulesAndVary) {
    std::set<std::string> names;
    for (uint64_t seed = 0; seed < 500; ++seed) {
        const std::string name = Nickname::Make(seed);
        ASSERT_EQ(Nickname::Checked(name), name) << name;
        names.insert(name);
    }
    EXPECT_GT(names.size(), 400u);
}

TEST(NicknameTest, BroughtNamesAreTrimmedOrRefused) {
    struct Case {
        const char* text;
        const char* kept;  // null: refused
    };
    // Spaces at the ends are trimmed, but a double space inside is refused, not collapsed. The
    // length limit counts characters, not bytes: sixteen digits pass and seventeen fail, while
    // "Добрый Вечер 123" passes with 16 characters in 27 bytes of UTF-8. The no-break space case
    // is split into two literals because the b would otherwise be read as one more digit of the
    // hex escape. The last two cases are not valid UTF-8: bytes that can't occur in it, and a
    // three-byte character cut after its second byte.
    const Case cases[] = {
        {"Ana", "Ana"},
        {"  Ana B  ", "Ana B"},
        {"Jean-Luc.2", "Jean-Luc.2"},
        {"Şükrü_Öz", "Şükrü_Öz"},
        {"Наташа", "Наташа"},
        {"1234567890123456", "1234567890123456"},
        {"12345678901234567", nullptr},
        {"Добрый Вечер 123", "Добрый Вечер 123"},
        {"", nullptr},
        {"   ", nullptr},
        {"a  b", nullptr},
        {"-ana", nullptr},
        {"ana.", nullptr},
        {"a--b", nullptr},
        {"ana!", nullptr},
        {"a\tb", nullptr},
        {"a\xC2\xA0"
         "b",
         nullptr},
        {"\xFF\xFE", nullptr},
        {"ab\xE2\x82", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> kept = Nickname::Checked(c.text);
        if (c.kept == nullptr) {
            EXPECT_FALSE(kept) << c.text;
        } else {
            EXPECT_EQ(kept, std::string(c.kept)) << c.text;
        }
    }
}

TEST(PlayerIdTest, IdsAre32LowerHexAndNeverRepeat) {
    std::set<std::string> ids;
    for (int i = 0; i < 200; ++i) {
        const std::string id = PlayerId::Make();
        ASSERT_TRUE(PlayerId::IsValid(id)) << id;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 200u);
    // Each text misses the form in one way: empty, 31 digits, capital letters, a g at the end, 33
    // digits.
    for (const char* bad : {"", "0123456789abcdef0123456789abcde", "0123456789ABCDEF0123456789abcdef",
                            "0123456789abcdef0123456789abcdeg", "0123456789abcdef0123456789abcdef0"}) {
        EXPECT_FALSE(PlayerId::IsValid(bad)) << bad;
    }
}

TEST(RetryScheduleTest, WaitsDoubleUpToFiveMinutesAndTheBoardsWishCounts) {
    RetrySchedule retry;
    EXPECT_TRUE(retry.Due(0.0));
    double now = 100.0;
    // The ninth wait would be 512 seconds by doubling and is held to 300. Each failure is reported
    // at the moment the previous wait ran out, so the waits are measured from the latest failure,
    // not from the first.
    const double waits[] = {2, 4, 8, 16, 32, 64, 128, 256, 300, 300};
    for (const double wait : waits) {
        retry.Failed(now);
        EXPECT_DOUBLE_EQ(retry.Next() - now, wait);
        EXPECT_FALSE(retry.Due(now + wait - 0.01));
        EXPECT_TRUE(retry.Due(now + wait));
        now += wait;
    }
    // An answer makes the schedule due at once and starts the doubling again. Without that restart
    // its own wait would still be 300 seconds, longer than the 60 the board asks for next.
    retry.Answered();
    EXPECT_TRUE(retry.Due(now));
    retry.Failed(now, 60);
    EXPECT_DOUBLE_EQ(retry.Next() - now, 60.0) << "Retry-After beyond the schedule's own wait";
    retry.Failed(now, 1'000'000);
    EXPECT_DOUBLE_EQ(retry.Next() - now, 3600.0) << "a wish beyond an hour is held to an hour";
}

TEST(BoardAnswersTest, GoodAnswersRead) {
    const auto submitted = BoardAnswers::ReadSubmitted(
        R"({"date":"2027-01-04","score":1234,"best":1500,"improved":false,"rank":17,"total":230,"entry":88,"code":"RF"})");
    ASSERT_TRUE(submitted);
    EXPECT_EQ(submitted->best, 1500);
    EXPECT_EQ(submitted->rank, 17);
    EXPECT_FALSE(submitted->improved);

    // The page is one JSON text in two adjacent literals. A null "you" is a valid page for a
    // player without an entry, and it reads as an empty optional.
    const auto page = BoardAnswers::ReadPage(
        R"({"date":"2027-01-04","total":2,"you":null,"entries":[{"rank":1,"entry":5,"nickname":"Ana","score":90},)"
        R"({"rank":2,"entry":9,"nickname":"Ömer","score":80}]})");
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->you);
    ASSERT_EQ(page->entries.size(), 2u);
    EXPECT_EQ(page->entries[1].nickname, "Ömer");

    const auto entry = BoardAnswers::ReadEntry(R"({"rank":3,"entry":7,"nickname":"B","score":5,"code":"RF2-X"})");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->code, "RF2-X");
    EXPECT_EQ(BoardAnswers::ReadDeleted(R"({"deleted":4})"), 4);
    EXPECT_EQ(BoardAnswers::ReadRefusal(R"({"error":"date_closed","message":"..."})")->error, "date_closed");
}

TEST(BoardAnswersTest, AnythingElseIsNoAnswer) {
    // The first four are not a JSON object at all. The others are objects with one bad value each:
    // a negative total, entries that are not a list, a rank given as text, "you" given as text, a
    // date with a tail, and a total too large for 32 bits.
    const char* pages[] = {
        "",
        "null",
        "[]",
        "{",
        R"({"date":"2027-01-04","total":-1,"entries":[]})",
        R"({"date":"2027-01-04","total":1,"entries":{}})",
        R"({"date":"2027-01-04","total":1,"entries":[{"rank":"1","entry":5,"nickname":"A","score":9}]})",
        R"({"date":"2027-01-04","total":1,"you":"me","entries":[]})",
        R"({"date":"2027-01-04-and-more","total":1,"entries":[]})",
        R"({"date":"2027-01-04","total":99999999999,"entries":[]})",
    };
    for (const char* text : pages) EXPECT_FALSE(BoardAnswers::ReadPage(text)) << text;
    // This has the same fields as the good entry in the test above, with a nickname of 200
    // letters.
    const std::string longName =
        R"({"rank":1,"entry":1,"score":1,"code":"x","nickname":")" + std::string(200, 'a') + "\"}";
    EXPECT_FALSE(BoardAnswers::ReadEntry(longName));
    EXPECT_FALSE(BoardAnswers::ReadSubmitted(R"({"date":"2027-01-04","score":1,"best":1,"rank":1,"total":1})"))
        << "improved is missing";
    // The count must be a number: true is not taken as 1.
    EXPECT_FALSE(BoardAnswers::ReadDeleted(R"({"deleted":true})"));
}

TEST(CurlLibraryTest, AMissingOrWrongLibraryIsRefusedWithItsReason) {
    struct Case {
        const char* file;
        const char* reason;
    };
    // The first file can't be loaded. The second loads but lacks curl's functions, so opening has
    // to look for them too. The first reason stops at the bracket, which leaves the text after it
    // unchecked.
    const Case cases[] = {
        {"libcurl-not-installed.so.4", "cannot load libcurl-not-installed.so.4 ("},
        {"libc.so.6", "libc.so.6 has no curl_global_init"},
    };
    for (const Case& c : cases) {
        std::string whyNot;
        EXPECT_FALSE(CurlLibrary::Open(c.file, whyNot)) << c.file;
        EXPECT_NE(whyNot.find(c.reason), std::string::npos) << whyNot;
    }
    std::string whyNot;
    // This needs libcurl installed on the machine that runs the tests.
    EXPECT_NE(CurlLibrary::System(whyNot), nullptr) << whyNot;
}

TEST(UnreachableTransportTest, EveryRequestGetsNoAnswerFromPollOnce) {
    UnreachableTransport transport;
    std::vector<int> statuses;
    for (int i = 0; i < 3; ++i) {
        // Status 0 stands for no answer. The callback adds to a local vector, so the vector shows
        // when each callback ran and how often.
        transport.Send({}, [&statuses](const HttpResponse& response) { statuses.push_back(response.status); });
    }
    EXPECT_TRUE(statuses.empty()) << "never from inside Send";
    transport.Poll();
    EXPECT_EQ(statuses, (std::vector<int>{0, 0, 0}));
    // A second Poll finds nothing left to answer, so each callback runs just once.
    transport.Poll();
    EXPECT_EQ(statuses.size(), 3u);
}

}  // namespace
}  // namespace Rimefold
