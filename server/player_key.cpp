#include "server/player_key.h"

#include <openssl/sha.h>

namespace Rimefold::Board {

std::optional<Digest> PlayerKeyOf(std::string_view text) {
    constexpr size_t Length = 32;
    if (text.size() != Length) return std::nullopt;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
    }
    return Sha256(text);
}

Digest Sha256(std::string_view bytes) {
    Digest digest{};
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
    return digest;
}

}  // namespace Rimefold::Board
