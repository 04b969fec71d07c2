/*
 * Turns a player record into a transfer code and back, and checks that altered or foreign text
 * gets the right outcome and no record. A code starts with "RIMEFOLD-1-" and ends, after its last
 * dash, in a short checksum over all that precedes it, with the signed record between them. The
 * cases edit a valid code at chosen places, and one of them recomputes the checksum so that only
 * the signature is left to object. No store is needed, so these are plain tests that borrow just
 * the secret constants from the fixture header.
 */
#include "data/transfer_code.h"

#include <gtest/gtest.h>

#include "data/player_data_json.h"
#include <cstdio>

#include "platform/crypto.h"
#include "save_fixture.h"

namespace Rimefold {
namespace {

// Built on first use and shared by the tests. It lives until the program ends, so the reference
// stays valid.
const SaveEnvelope& Envelope() {
    static const SaveEnvelope envelope(TestSecret, TestSuffix);
    return envelope;
}

PlayerData Sample() {
    PlayerData d;
    d.coins = 981;
    d.stars = {3, 1};
    // JSON inside a JSON string: its quotes must be escaped and restored for the record to come
    // back equal.
    d.savedClassic = R"({"mode":0,"score":40})";
    d.language = "tr";
    return d;
}

// A code whose last part is made to agree again after an edit: only the signature can catch it.
std::string Rechecked(const std::string& code) {
    const size_t dash = code.rfind('-');
    const Crypto::Digest digest = Crypto::Sha256(Crypto::BytesOf(std::string_view(code).substr(0, dash)));
    // Room for eight hex digits, from the first four bytes of the digest, and the closing zero.
    // The padding keeps a small byte such as 0x0a at two digits.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%02x%02x%02x%02x", digest[0], digest[1], digest[2], digest[3]);
    return code.substr(0, dash + 1) + hex;
}

TEST(TransferCodeTest, TheWholeRecordComesBackWhateverWhiteSpaceWasAdded) {
    const std::string code = TransferCode::Write(Sample(), Envelope());
    std::string wrapped;
    // Breaks the code every 60 characters without regard to its parts, as a mail program might,
    // and leaves white space at the very end too.
    for (size_t i = 0; i < code.size(); i += 60) wrapped += code.substr(i, 60) + "\r\n  ";
    const TransferCode::Reading reading = TransferCode::Read(wrapped, Envelope());
    ASSERT_EQ(reading.outcome, TransferCode::Outcome::Read);
    EXPECT_EQ(PlayerDataToJson(*reading.record), PlayerDataToJson(Sample()));
}

TEST(TransferCodeTest, EachKindOfWrongTextIsToldApart) {
    const std::string code = TransferCode::Write(Sample(), Envelope());
    const size_t key = std::string("RIMEFOLD-1-").size();
    std::string keyTypo = code;
    // The first character after the 11 of the prefix. Choosing between '0' and '1' makes sure that
    // it changes, and the checksum is left as it was.
    keyTypo[key] = keyTypo[key] == '0' ? '1' : '0';
    std::string payloadEdit = code;
    payloadEdit[key + 20] = payloadEdit[key + 20] == 'A' ? 'B' : 'A';
    const struct {
        const char* what;
        std::string text;
        TransferCode::Outcome outcome;
    } cases[] = {
        {"nothing", "", TransferCode::Outcome::Empty},
        {"another text", "my score was 1200", TransferCode::Outcome::NotACode},
        {"a game code", "rf1-0000000000r3j00-k75g", TransferCode::Outcome::NotACode},
        {"cut short", code.substr(0, code.size() / 2), TransferCode::Outcome::Damaged},
        {"its last part lost", code.substr(0, code.rfind('-')), TransferCode::Outcome::Damaged},
        {"a typo in the key", keyTypo, TransferCode::Outcome::Damaged},
        {"an edit made to agree", Rechecked(payloadEdit), TransferCode::Outcome::Damaged},
        {"another build", TransferCode::Write(Sample(), SaveEnvelope("other-secret", TestSuffix)),
         TransferCode::Outcome::OtherBuild},
        {"far too long", "RIMEFOLD-1-" + std::string(2 << 20, 'A'), TransferCode::Outcome::NotACode},
    };
    // The overlong text has the right prefix but is still NotACode, and a whole code signed with
    // another secret is told apart from a damaged one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TransferCode::Reading reading = TransferCode::Read(c.text, Envelope());
        EXPECT_EQ(reading.outcome, c.outcome);
        EXPECT_FALSE(reading.record.has_value());
    }
}

}  // namespace
}  // namespace Rimefold
