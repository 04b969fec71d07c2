#include "board/player_id.h"

#include <openssl/rand.h>

#include <array>

namespace Rimefold::PlayerId {

std::string Make() {
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return {};
    static constexpr char Hex[] = "0123456789abcdef";
    std::string id;
    for (const unsigned char b : bytes) {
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
