/*
 * Turns JSON text into a signed, scrambled string and back. Encode signs the plain bytes before
 * scrambling them, so TryDecode must unscramble first and can only then compare the mac; text is
 * returned only on a match.
 */
#include "data/save_envelope.h"

#include <vector>

namespace Rimefold {

SaveEnvelope::SaveEnvelope(std::string secret, std::string_view suffix) : secret_(std::move(secret)) {
    // Reads secret_, because the parameter has already been moved from.
    const std::string seed = secret_ + std::string(suffix);
    firstBlock_ = Crypto::Sha256(Crypto::BytesOf(seed));
}

std::string SaveEnvelope::Encode(std::string_view json) const {
    std::vector<uint8_t> bytes(json.begin(), json.end());
    const Crypto::Digest mac = Crypto::HmacSha256(KeyBytes(), bytes);
    Scramble(bytes);
    std::string text = Crypto::Base64Encode(bytes);
    text += '.';
    text += Crypto::Base64Encode(mac);
    return text;
}

std::optional<std::string> SaveEnvelope::TryDecode(std::string_view raw) const {
    // The dot is outside the Base64 alphabet, so it cannot occur inside either half.
    const size_t dot = raw.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    std::optional<std::vector<uint8_t>> payload = Crypto::Base64Decode(raw.substr(0, dot));
    const std::optional<std::vector<uint8_t>> mac = Crypto::Base64Decode(raw.substr(dot + 1));
    if (!payload || !mac) return std::nullopt;
    Scramble(*payload);
    const Crypto::Digest expected = Crypto::HmacSha256(KeyBytes(), *payload);
    if (!FixedEquals(*mac, expected)) return std::nullopt;
    return std::string(payload->begin(), payload->end());
}

void SaveEnvelope::Scramble(std::span<uint8_t> data) const {
    Crypto::Digest block = firstBlock_;
    for (size_t i = 0; i < data.size(); ++i) {
        // Moves to the next block at bytes 32, 64 and so on; without i > 0 the first byte would
        // already skip firstBlock_.
        if (i > 0 && i % block.size() == 0) block = Crypto::Sha256(block);
        data[i] ^= block[i % block.size()];
    }
}

bool FixedEquals(std::span<const uint8_t> a, std::span<const uint8_t> b) {
    if (a.size() != b.size()) return false;
    uint8_t difference = 0;
    // ORing keeps every bit that ever differed, so the result is 0 only for equal contents.
    for (size_t i = 0; i < a.size(); ++i) difference |= static_cast<uint8_t>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace Rimefold
