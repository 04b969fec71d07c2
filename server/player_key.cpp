/*
 * Checks a player id's form and hashes its 32 characters as they stand, not the 16 bytes they
 * spell, into the player's key.
 */
#include "server/player_key.h"

#include <openssl/sha.h>

#include "platform/hex.h"

namespace Rimefold::Board {

std::optional<Digest> PlayerKeyOf(std::string_view text) {
    constexpr size_t Length = 32;
    if (text.size() != Length || !IsLowerHex(text)) return std::nullopt;
    return Sha256(text);
}

Digest Sha256(std::string_view bytes) {
    Digest digest{};
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
    return digest;
}

}  // namespace Rimefold::Board
