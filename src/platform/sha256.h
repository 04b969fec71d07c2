// SHA-256 (FIPS 180-4) and HMAC-SHA256 (RFC 2104) of our own: the browser build's
// Crypto, where a crypto library would add half a megabyte to the download for these two.
#pragma once

#include <span>

#include "platform/crypto.h"

namespace Rimefold::OwnSha256 {

Crypto::Digest Sha256(std::span<const uint8_t> data);
Crypto::Digest HmacSha256(std::span<const uint8_t> key, std::span<const uint8_t> data);

}  // namespace Rimefold::OwnSha256
