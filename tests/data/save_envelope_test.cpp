/*
 * Checks how a save's JSON is turned into stored text and back. Encode scrambles the JSON with a
 * hash keystream and writes it as Base64, then a dot, then the Base64 mac of the plain text.
 * TryDecode gives the JSON back only for undamaged text, and TryDecodeMendingOneBit also looks for
 * one flipped bit. The tests share one envelope and one JSON sample, both constant.
 */
#include "data/save_envelope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Rimefold {
namespace {

// The secret feeds both the keystream and the mac; the suffix feeds the keystream alone.
const SaveEnvelope envelope("test-secret", "suffix7");
const std::string json = R"({"coins":300,"language":"de","savedClassic":"{\"mode\":0}","sound":true})";

TEST(SaveEnvelopeTest, ScrambleIsItsOwnInverse) {
    // The keystream comes in 32-byte digests, so 31, 32 and 33 straddle the first boundary, and
    // 1000 needs 32 digests.
    for (size_t length : {0u, 1u, 31u, 32u, 33u, 70u, 1000u}) {
        std::vector<uint8_t> bytes(length);
        for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
        const std::vector<uint8_t> original = bytes;
        envelope.Scramble(bytes);
        if (length > 0) {
            EXPECT_NE(bytes, original) << length;
        }
        // This restores the bytes only if each call starts the keystream from its beginning.
        envelope.Scramble(bytes);
        EXPECT_EQ(bytes, original) << length;
    }
}

TEST(SaveEnvelopeTest, KeystreamIsAChainOfHashesStartingFromSecretAndSuffix) {
    std::vector<uint8_t> stream(70, 0);  // zeros: the scrambled bytes are the keystream
    envelope.Scramble(stream);
    // Secret and suffix are joined without a separator, and each later digest hashes only the one
    // before. Another chain would make texts stored earlier undecodable.
    const Crypto::Digest h0 = Crypto::Sha256(Crypto::BytesOf("test-secretsuffix7"));
    const Crypto::Digest h1 = Crypto::Sha256(h0);
    const Crypto::Digest h2 = Crypto::Sha256(h1);
    EXPECT_TRUE(std::equal(h0.begin(), h0.end(), stream.begin()));
    EXPECT_TRUE(std::equal(h1.begin(), h1.end(), stream.begin() + 32));
    // 70 bytes use two full digests and 6 bytes of the third.
    EXPECT_TRUE(std::equal(h2.begin(), h2.begin() + 6, stream.begin() + 64));
}

TEST(SaveEnvelopeTest, EncodedTextDecodesToTheSameJson) {
    const std::string stored = envelope.Encode(json);
    EXPECT_EQ(std::count(stored.begin(), stored.end(), '.'), 1);
    const size_t dot = stored.find('.');
    // A mac of 32 bytes fills 11 Base64 groups of 4 characters, the last one padded.
    EXPECT_EQ(stored.size() - dot - 1, 44u);
    // The mac is over the plain text, keyed with the secret alone.
    EXPECT_EQ(stored.substr(dot + 1), Crypto::Base64Encode(Crypto::HmacSha256(Crypto::BytesOf("test-secret"),
                                                                             Crypto::BytesOf(json))));
    // The JSON is not readable in the stored text.
    const auto payload = Crypto::Base64Decode(stored.substr(0, dot));
    ASSERT_TRUE(payload);
    EXPECT_EQ(std::string(payload->begin(), payload->end()).find("coins"), std::string::npos);

    EXPECT_EQ(envelope.TryDecode(stored), json);
    EXPECT_EQ(envelope.TryDecode(envelope.Encode("")), std::nullopt) << "an empty payload has no text before the dot";
}

TEST(SaveEnvelopeTest, EveryDamageIsRefused) {
    const std::string stored = envelope.Encode(json);
    const size_t dot = stored.find('.');
    // Cutting 4 characters removes one whole Base64 group, so the rest can still be decoded and
    // the mac has to catch it. With another suffix the mac key is right, but the payload
    // unscrambles to other text.
    std::vector<std::pair<std::string, std::string>> cases = {
        {"no dot", stored.substr(0, dot) + stored.substr(dot + 1)},
        {"starts with the dot", stored.substr(dot)},
        {"mac cut by one", stored.substr(0, stored.size() - 1)},
        {"payload cut", stored.substr(4)},
        {"empty", ""},
        {"another secret", SaveEnvelope("other-secret", "suffix7").Encode(json)},
        {"another suffix", SaveEnvelope("test-secret", "suffix8").Encode(json)},
        {"line break", stored.substr(0, 8) + "\n" + stored.substr(8)},
    };
    for (size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == '.' || stored[i] == '=') continue;
        std::string edited = stored;
        // The replacement always differs from the original and stays within the Base64 alphabet,
        // so an illegal character is not what gives it away.
        edited[i] = stored[i] == 'A' ? 'B' : 'A';
        cases.emplace_back("character " + std::to_string(i) + " changed", edited);
    }
    for (const auto& [what, text] : cases) EXPECT_FALSE(envelope.TryDecode(text)) << what;
}

TEST(SaveEnvelopeTest, OneFlippedBitAnywhereIsMendedAndTwoAreNot) {
    const SaveEnvelope envelope("test-secret", "suffix7");
    const std::string json = R"({"coins":381,"stars":[3,2,1],"savedClassic":"{\"score\":81}","skin":"frost"})";
    const std::string stored = envelope.Encode(json);
    // The bar is nine tenths of all flips: a stored text of 100 characters gives 800 flips, of
    // which more than 720 must be mended.
    int mended = 0;
    for (size_t i = 0; i < stored.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = stored;
            flipped[i] = static_cast<char>(flipped[i] ^ (1 << bit));
            const std::optional<std::string> back = envelope.TryDecodeMendingOneBit(flipped);
            if (!back) continue;
            EXPECT_EQ(*back, json) << "character " << i << " bit " << bit;
            ++mended;
        }
    }
    // Only a flip that makes the dot, or moves the padding, is past mending.
    EXPECT_GT(mended, static_cast<int>(stored.size()) * 8 * 9 / 10);

    // The two flips sit in different characters, so undoing either one still leaves the other.
    std::string twice = stored;
    twice[2] = static_cast<char>(twice[2] ^ 1);
    twice[30] = static_cast<char>(twice[30] ^ 2);
    EXPECT_FALSE(envelope.TryDecodeMendingOneBit(twice));
    EXPECT_FALSE(SaveEnvelope("other-secret", "suffix7").TryDecodeMendingOneBit(stored));
    // Intact text is refused too, so a caller has to try TryDecode first and turn to mending when
    // that fails.
    EXPECT_FALSE(envelope.TryDecodeMendingOneBit(stored)) << "nothing to mend";
}

TEST(SaveEnvelopeTest, FixedEqualsComparesLengthAndEveryByte) {
    // c differs only in its last byte, and d is a prefix of a, which a comparison over the shorter
    // length would call equal.
    const std::vector<uint8_t> a{1, 2, 3}, b{1, 2, 3}, c{1, 2, 4}, d{1, 2};
    EXPECT_TRUE(FixedEquals(a, b));
    EXPECT_FALSE(FixedEquals(a, c));
    EXPECT_FALSE(FixedEquals(a, d));
    EXPECT_TRUE(FixedEquals({}, {}));
}

}  // namespace
}  // namespace Rimefold
