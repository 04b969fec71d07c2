// SHA-256 (FIPS 180-4) and HMAC-SHA256 (RFC 2104) of our own, behind Crypto: a crypto library
// would add half a megabyte to the browser's download and 3.5 MB to a native start's memory.
#pragma once

#include <span>

#include "platform/crypto.h"

namespace Rimefold::OwnSha256 {

Crypto::Digest Sha256(std::span<const uint8_t> data);
Crypto::Digest HmacSha256(std::span<const uint8_t> key, std::span<const uint8_t> data);

}  // namespace Rimefold::OwnSha256
