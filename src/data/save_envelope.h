// SaveEnvelope: the signed, scrambled text a record is stored as.
//
//   Base64(Scramble(json bytes)) "." Base64(HMAC-SHA256(secret, json bytes))
//
// The mac is taken over the plain JSON and is always 44 characters. The
// keystream is H0 H1 H2 ... with H0 = SHA-256(secret + suffix) and each further
// 32-byte block the SHA-256 of the one before; Scramble is its own inverse.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/crypto.h"

namespace Rimefold {

class SaveEnvelope {
public:
    // secret keys the mac; secret + suffix seeds the keystream.
    SaveEnvelope(std::string secret, std::string_view suffix);

    std::string Encode(std::string_view json) const;
    // The JSON text, or nothing when raw has no "." after its first character, is
    // not Base64 on either side, or fails the mac. Logs nothing.
    std::optional<std::string> TryDecode(std::string_view raw) const;
    // The JSON text of a stored text that fails TryDecode because one of its bits is
    // flipped (where a damaged disk or card mostly harms it): each single-bit change
    // of one character is tried until the mac agrees again, which no other change
    // can make it do. Nothing for an intact text and for any other damage. Costs thousands of macs: for
    // a failed save only.
    std::optional<std::string> TryDecodeMendingOneBit(std::string_view raw) const;
    // XORs data with the keystream, in place.
    void Scramble(std::span<uint8_t> data) const;

    std::span<const uint8_t> KeyBytes() const { return Crypto::BytesOf(secret_); }

private:
    std::string secret_;
    Crypto::Digest firstBlock_{};
};

// Compares every byte whatever the earlier ones were, so the time taken does not
// tell where the first difference lies. False when the lengths differ.
bool FixedEquals(std::span<const uint8_t> a, std::span<const uint8_t> b);

}  // namespace Rimefold
