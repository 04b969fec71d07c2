/*
 * Provides both digest functions by handing their arguments unchanged to the SHA-256 code in
 * OwnSha256.
 */
#include "platform/crypto.h"
#include "platform/sha256.h"

namespace Rimefold::Crypto {

Digest Sha256(std::span<const uint8_t> data) { return OwnSha256::Sha256(data); }

Digest HmacSha256(std::span<const uint8_t> key, std::span<const uint8_t> data) {
    return OwnSha256::HmacSha256(key, data);
}

}  // namespace Rimefold::Crypto
