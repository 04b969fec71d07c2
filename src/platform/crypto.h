// SHA-256, HMAC-SHA256, standard Base64 (RFC 4648 alphabet, padded, no line breaks) and
// random bytes fit for identifiers: our own SHA-256, and the kernel's or the browser's
// random source.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Rimefold::Crypto {

using Digest = std::array<uint8_t, 32>;

Digest Sha256(std::span<const uint8_t> data);
Digest HmacSha256(std::span<const uint8_t> key, std::span<const uint8_t> data);

// Bytes from the system's cryptographic random source; false (and out unspecified) when
// it has none to give.
bool RandomBytes(std::span<uint8_t> out);

std::string Base64Encode(std::span<const uint8_t> data);
// Strict: nothing when the text is not canonical Base64 (wrong length, a character
// outside the alphabet, misplaced padding, white space, or stray bits before the
// padding), so that no two texts decode to the same bytes.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

// The bytes of a text as they are, for hashing UTF-8 strings.
inline std::span<const uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace Rimefold::Crypto
