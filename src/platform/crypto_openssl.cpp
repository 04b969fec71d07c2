/*
 * Gets the digests and random bytes from OpenSSL, each function with a single library call and no
 * state kept between calls.
 */
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include "platform/crypto.h"

namespace Rimefold::Crypto {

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

bool RandomBytes(std::span<uint8_t> out) {
    // RAND_bytes reports success only with 1, so any other result counts as failure; an empty
    // request succeeds without calling it.
    return out.empty() || RAND_bytes(out.data(), static_cast<int>(out.size())) == 1;
}

}  // namespace Rimefold::Crypto
