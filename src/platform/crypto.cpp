/*
 * Hashes bytes and converts between bytes and Base64 text through OpenSSL. The two digest
 * functions return their 32 bytes by value. Decoding checks the text itself before handing it to
 * EVP_DecodeBlock, which is more lenient, so a text is accepted just when encoding its bytes would
 * give it back.
 */
#include "platform/crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace Rimefold::Crypto {
namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The place in Alphabet is the character's 6-bit value: 'A' is 0 and '/' is 63. '=' gives -1, so
// padding before the end is refused.
int ValueOf(char c) {
    const size_t at = Alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

Digest Sha256(std::span<const uint8_t> data) {
    Digest digest{};
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr);
    return digest;
}

Digest HmacSha256(std::span<const uint8_t> key, std::span<const uint8_t> data) {
    Digest digest{};
    unsigned int length = 0;
    // An empty key still needs a valid pointer.
    static const uint8_t noKey = 0;
    HMAC(EVP_sha256(), key.empty() ? &noKey : key.data(), static_cast<int>(key.size()), data.data(), data.size(),
         digest.data(), &length);
    return digest;
}

std::string Base64Encode(std::span<const uint8_t> data) {
    // Four characters for each three bytes begun: 4 bytes need 8. EVP_EncodeBlock also writes a
    // closing NUL, which falls on the string's own terminator.
    std::string text(4 * ((data.size() + 2) / 3), '\0');
    if (data.empty()) return text;
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data.data(),
                                        static_cast<int>(data.size()));
    text.resize(static_cast<size_t>(written));
    return text;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    if (text.empty()) return std::vector<uint8_t>{};

    const size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    const size_t dataChars = text.size() - padding;
    for (size_t i = 0; i < dataChars; ++i) {
        if (ValueOf(text[i]) < 0) return std::nullopt;
    }
    // The bits below the padding must be zero: otherwise two texts would give the same bytes.
    const int last = ValueOf(text[dataChars - 1]);
    if (padding == 1 && (last & 0x3) != 0) return std::nullopt;
    // Two characters carry 12 bits for one byte, leaving 4 spare: in "QQ==" the last value is 16
    // and passes, in "QR==" it is 17 and fails.
    if (padding == 2 && (last & 0xF) != 0) return std::nullopt;

    std::vector<uint8_t> bytes(text.size() / 4 * 3);
    const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (decoded < 0) return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes.
    bytes.resize(static_cast<size_t>(decoded) - padding);
    return bytes;
}

}  // namespace Rimefold::Crypto
