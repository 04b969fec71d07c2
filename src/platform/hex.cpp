/*
 * Converts bytes to hex text by table lookup, and checks text character by character.
 */
#include "platform/hex.h"

#include <algorithm>

namespace Rimefold {

std::string LowerHex(std::span<const uint8_t> bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * bytes.size());
    for (const uint8_t b : bytes) {
        // 0x3c gives '3' (3), then 'c' (12).
        text += Digits[b >> 4];
        text += Digits[b & 0xF];
    }
    return text;
}

bool IsLowerHex(std::string_view text) {
    // The length is not checked: "abc" passes, though LowerHex writes only even lengths.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace Rimefold
