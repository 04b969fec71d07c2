/*
 * Turns JSON into a signed text and back, with a slower way back for a text in which one bit has
 * changed. Encode signs the plain bytes and then scrambles them; TryDecode unscrambles first and
 * hands the bytes out only when the mac recomputed over them agrees. TryDecodeMendingOneBit
 * decodes the payload in 4-character groups, so that a trial change touches at most 3 plain bytes.
 * The constructor sets the secret and the first keystream block, and the const methods only read
 * them.
 */
#include "data/save_envelope.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace Rimefold {

SaveEnvelope::SaveEnvelope(std::string secret, std::string_view suffix) : secret_(std::move(secret)) {
    // Built from secret_, since the parameter has already been moved from.
    const std::string seed = secret_ + std::string(suffix);
    firstBlock_ = Crypto::Sha256(Crypto::BytesOf(seed));
}

std::string SaveEnvelope::Encode(std::string_view json) const {
    std::vector<uint8_t> bytes(json.begin(), json.end());
    // Must come before Scramble, which overwrites the plain bytes in place.
    const Crypto::Digest mac = Crypto::HmacSha256(KeyBytes(), bytes);
    Scramble(bytes);
    std::string text = Crypto::Base64Encode(bytes);
    text += '.';
    text += Crypto::Base64Encode(mac);
    return text;
}

std::optional<std::string> SaveEnvelope::TryDecode(std::string_view raw) const {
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

namespace {

constexpr size_t GroupChars = 4;  // Base64 writes 3 bytes as 4 characters
constexpr size_t GroupBytes = 3;

// The texts one flipped bit away from text's character at.
template <typename Try>
bool TryEachBitOf(std::string& text, size_t at, Try attempt) {
    // For 'A' (0x41) the candidates are '@', 'C', 'E', 'I', 'Q', 'a', 0x01 and 0xC1. On success
    // text keeps the accepted change; otherwise the character is put back, so the next position
    // starts from the stored text.
    const char original = text[at];
    for (int bit = 0; bit < 8; ++bit) {
        text[at] = static_cast<char>(original ^ (1 << bit));
        if (attempt(text)) return true;
    }
    text[at] = original;
    return false;
}

}  // namespace

std::optional<std::string> SaveEnvelope::TryDecodeMendingOneBit(std::string_view raw) const {
    const size_t dot = raw.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    std::string payloadText(raw.substr(0, dot));
    std::string macText(raw.substr(dot + 1));
    if (payloadText.size() % GroupChars != 0) return std::nullopt;
    const size_t groups = payloadText.size() / GroupChars;

    // The plain bytes group by group; a group that does not decode holds the flipped bit.
    std::vector<uint8_t> plain;
    std::vector<size_t> badGroups;
    for (size_t g = 0; g < groups; ++g) {
        const std::optional<std::vector<uint8_t>> bytes =
            Crypto::Base64Decode(std::string_view(payloadText).substr(g * GroupChars, GroupChars));
        // A flip can turn a character into padding, and the group then decodes to fewer than 3
        // bytes. Before the last group that counts as damage too, because every later byte would
        // shift.
        if (bytes && (bytes->size() == GroupBytes || g + 1 == groups)) {
            plain.insert(plain.end(), bytes->begin(), bytes->end());
            continue;
        }
        // Only a whole group can stand in for a damaged one: the last may be shorter.
        if (g + 1 == groups) return std::nullopt;
        badGroups.push_back(g);
        // Zeros hold the place, so the groups after it still meet their own keystream bytes.
        plain.insert(plain.end(), GroupBytes, 0);
    }
    // One flipped bit lies in one character and so in one group; two bad groups mean more damage
    // than this can mend.
    if (badGroups.size() > 1) return std::nullopt;
    // Scrambling zeros yields the keystream itself, kept so that each candidate below is
    // unscrambled without hashing the chain again.
    std::vector<uint8_t> keystream(plain.size(), 0);
    Scramble(keystream);
    for (size_t i = 0; i < plain.size(); ++i) plain[i] ^= keystream[i];
    const auto json = [&plain] { return std::string(plain.begin(), plain.end()); };

    const std::optional<std::vector<uint8_t>> mac = Crypto::Base64Decode(macText);
    if (badGroups.empty()) {
        const Crypto::Digest expected = Crypto::HmacSha256(KeyBytes(), plain);
        // Intact: what TryDecode reads, nothing to mend.
        if (mac && FixedEquals(*mac, expected)) return std::nullopt;
        // The flip may lie in the mac text instead. The payload stays fixed here, so one expected
        // mac serves all candidates.
        for (size_t at = 0; at < macText.size(); ++at) {
            const bool mended = TryEachBitOf(macText, at, [&expected](const std::string& candidate) {
                const std::optional<std::vector<uint8_t>> decoded = Crypto::Base64Decode(candidate);
                return decoded && FixedEquals(*decoded, expected);
            });
            if (mended) return json();
        }
    }
    if (!mac) return std::nullopt;

    // Each character of the damaged group, or of every group when none failed to decode:
    // first the groups whose plain bytes no JSON text holds (control characters, bytes
    // outside ASCII, where a flip mostly leads), then the rest.
    std::vector<size_t> order;
    if (!badGroups.empty()) {
        order = badGroups;
    } else {
        const auto odd = [&plain](size_t g) {
            for (size_t i = g * GroupBytes; i < std::min(plain.size(), (g + 1) * GroupBytes); ++i) {
                if (plain[i] < 0x20 || plain[i] >= 0x80) return true;
            }
            return false;
        };
        for (size_t g = 0; g < groups; ++g) {
            if (odd(g)) order.push_back(g);
        }
        for (size_t g = 0; g < groups; ++g) {
            if (!odd(g)) order.push_back(g);
        }
    }
    for (const size_t g : order) {
        const size_t at = g * GroupBytes;
        // The last group may hold fewer bytes: with 4 plain bytes, group 1 starts at 3 and has
        // width 1.
        const size_t width = std::min(GroupBytes, plain.size() - at);
        std::string group = payloadText.substr(g * GroupChars, GroupChars);
        std::array<uint8_t, GroupBytes> before{};
        std::copy_n(plain.begin() + static_cast<std::ptrdiff_t>(at), width, before.begin());
        for (size_t c = 0; c < GroupChars; ++c) {
            const bool mended = TryEachBitOf(group, c, [&](const std::string& candidate) {
                const std::optional<std::vector<uint8_t>> bytes = Crypto::Base64Decode(candidate);
                // Another length would not fit the group's place in plain; the check also keeps
                // the index below inside bytes.
                if (!bytes || bytes->size() != width) return false;
                for (size_t i = 0; i < width; ++i) plain[at + i] = (*bytes)[i] ^ keystream[at + i];
                if (FixedEquals(*mac, Crypto::HmacSha256(KeyBytes(), plain))) return true;
                // The mac covers the whole of plain, so a failed candidate must be undone before
                // another group is tried.
                std::copy_n(before.begin(), width, plain.begin() + static_cast<std::ptrdiff_t>(at));
                return false;
            });
            if (mended) return json();
        }
    }
    return std::nullopt;
}

void SaveEnvelope::Scramble(std::span<uint8_t> data) const {
    Crypto::Digest block = firstBlock_;
    for (size_t i = 0; i < data.size(); ++i) {
        // The block moves on at each multiple of its size, at bytes 32 and 64 for 70 bytes of
        // data. The i > 0 test keeps firstBlock_ for the first 32. Each block needs the one
        // before, so data must start at the beginning of the payload.
        if (i > 0 && i % block.size() == 0) block = Crypto::Sha256(block);
        data[i] ^= block[i % block.size()];
    }
}

bool FixedEquals(std::span<const uint8_t> a, std::span<const uint8_t> b) {
    if (a.size() != b.size()) return false;
    uint8_t difference = 0;
    for (size_t i = 0; i < a.size(); ++i) difference |= static_cast<uint8_t>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace Rimefold
