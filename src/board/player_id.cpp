/*
 * Spells 16 random bytes at two hex characters each, which gives the 32 that the validity check
 * demands.
 */
#include "board/player_id.h"

#include <array>

#include "platform/crypto.h"
#include "platform/hex.h"

namespace Rimefold::PlayerId {

std::string Make() {
    std::array<uint8_t, 16> bytes{};
    if (!Crypto::RandomBytes(bytes)) return {};
    return LowerHex(bytes);
}

bool IsValid(std::string_view id) { return id.size() == 32 && IsLowerHex(id); }

}  // namespace Rimefold::PlayerId
