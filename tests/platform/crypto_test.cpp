#include "platform/crypto.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace Rimefold {
namespace {

std::string Hex(const Crypto::Digest& digest) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (uint8_t b : digest) {
        text += digits[b >> 4];
        text += digits[b & 0xF];
    }
    return text;
}

// OpenSSL's, as the reference our own is held to.
Crypto::Digest OpenSslSha256(std::span<const uint8_t> data) {
    Crypto::Digest digest{};
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr);
    return digest;
}

Crypto::Digest OpenSslHmacSha256(std::span<const uint8_t> key, std::span<const uint8_t> data) {
    Crypto::Digest digest{};
    unsigned int length = 0;
    static const uint8_t noKey = 0;  // an empty key still needs a valid pointer
    HMAC(EVP_sha256(), key.empty() ? &noKey : key.data(), static_cast<int>(key.size()), data.data(), data.size(),
         digest.data(), &length);
    return digest;
}

TEST(CryptoTest, Sha256MatchesKnownVectors) {
    EXPECT_EQ(Hex(Crypto::Sha256(Crypto::BytesOf(""))),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Hex(Crypto::Sha256(Crypto::BytesOf("abc"))),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(CryptoTest, HmacSha256MatchesKnownVectors) {
    // RFC 4231 test case 2, and a key longer than the block size (test case 6).
    EXPECT_EQ(Hex(Crypto::HmacSha256(Crypto::BytesOf("Jefe"), Crypto::BytesOf("what do ya want for nothing?"))),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    const std::string longKey(131, '\xaa');
    EXPECT_EQ(Hex(Crypto::HmacSha256(Crypto::BytesOf(longKey),
                                     Crypto::BytesOf("Test Using Larger Than Block-Size Key - Hash Key First"))),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

// Our own SHA-256 against OpenSSL's, at every length around the block and
// padding edges (55, 56, 63, 64, 65 bytes, ...), with keys shorter than, equal to and
// longer than a block.
TEST(CryptoTest, OwnSha256MatchesOpenSsl) {
    std::mt19937 random(7);
    for (size_t length = 0; length <= 300; ++length) {
        std::vector<uint8_t> data(length);
        for (uint8_t& b : data) b = static_cast<uint8_t>(random());
        EXPECT_EQ(Hex(Crypto::Sha256(data)), Hex(OpenSslSha256(data))) << length;
        for (const size_t keyLength :
             {size_t{0}, size_t{1}, size_t{32}, size_t{63}, size_t{64}, size_t{65}, size_t{200}}) {
            const std::vector<uint8_t> key(data.begin(),
                                           data.begin() + static_cast<std::ptrdiff_t>(std::min(keyLength, length)));
            EXPECT_EQ(Hex(Crypto::HmacSha256(key, data)), Hex(OpenSslHmacSha256(key, data)))
                << length << " " << keyLength;
        }
    }
    const std::string million(1000000, 'a');
    EXPECT_EQ(Hex(Crypto::Sha256(Crypto::BytesOf(million))),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(CryptoTest, RandomBytesFillTheirWholeSpan) {
    std::array<uint8_t, 64> first{};
    std::array<uint8_t, 64> second{};
    ASSERT_TRUE(Crypto::RandomBytes(first));
    ASSERT_TRUE(Crypto::RandomBytes(second));
    EXPECT_NE(first, second);
    // All 64 bytes zero would be a source that gave nothing (a chance of 2^-512 otherwise).
    EXPECT_NE(first, decltype(first){});
    EXPECT_TRUE(Crypto::RandomBytes({}));
}

TEST(CryptoTest, Base64RoundTripsRfcVectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {std::string("\xff\xfe\x00", 3), "//4A"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Crypto::Base64Encode(Crypto::BytesOf(plain)), encoded) << plain;
        const auto decoded = Crypto::Base64Decode(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
    }
    // Every length and every byte value round-trips.
    std::string bytes;
    for (int i = 0; i < 300; ++i) {
        bytes += static_cast<char>(i * 37);
        const auto back = Crypto::Base64Decode(Crypto::Base64Encode(Crypto::BytesOf(bytes)));
        ASSERT_TRUE(back) << i;
        EXPECT_EQ(std::string(back->begin(), back->end()), bytes);
    }
    // A 32-byte mac always takes 44 characters.
    EXPECT_EQ(Crypto::Base64Encode(Crypto::Sha256(Crypto::BytesOf("x"))).size(), 44u);
}

TEST(CryptoTest, Base64DecodeRefusesAnythingNotCanonical) {
    const char* cases[] = {
        "Zm9",       // length not a multiple of 4
        "Zm9v\n",    // line break
        "Zm 9v",     // space
        "Zm9v====",  // too much padding
        "Z===",      // padding where data belongs
        "Zm=v",      // padding in the middle
        "=Zm9",      // padding first
        "Zm9-",      // URL-safe alphabet is not standard
        "Zh==",      // stray bits under the padding ("Zg==" is the canonical form)
        "Zm9=",      // stray bits under one pad
        "Zm9v.",     // the envelope separator
    };
    for (const char* text : cases) EXPECT_FALSE(Crypto::Base64Decode(text)) << text;
}

}  // namespace
}  // namespace Rimefold
