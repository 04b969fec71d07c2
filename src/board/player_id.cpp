#include "board/player_id.h"

#include <array>

#include "platform/crypto.h"

namespace Rimefold::PlayerId {

std::string Make() {
    std::array<uint8_t, 16> bytes{};
    if (!Crypto::RandomBytes(bytes)) return {};
    static constexpr char Hex[] = "0123456789abcdef";
    std::string id;
    for (const uint8_t b : bytes) {
        id += Hex[b >> 4];
        id += Hex[b & 0xF];
    }
    return id;
}

bool IsValid(std::string_view id) {
    if (id.size() != 32) return false;
    for (const char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace Rimefold::PlayerId
