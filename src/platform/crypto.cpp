/*
 * Turns bytes into padded Base64 text and back, three bytes to four characters. Both directions
 * share one alphabet, where a character's position is its 6-bit value. Decoding checks the whole
 * text before it builds any output.
 */
#include "platform/crypto.h"

namespace Rimefold::Crypto {
namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char c) {
    const size_t at = Alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string Base64Encode(std::span<const uint8_t> data) {
    std::string text;
    text.reserve(4 * ((data.size() + 2) / 3));
    for (size_t i = 0; i < data.size(); i += 3) {
        const size_t left = data.size() - i;
        // Missing bytes of the last group count as zero, which gives the zero bits that
        // Base64Decode demands before the padding.
        const uint32_t group = (uint32_t{data[i]} << 16) | (left > 1 ? uint32_t{data[i + 1]} << 8 : 0) |
                               (left > 2 ? uint32_t{data[i + 2]} : 0);
        text += Alphabet[(group >> 18) & 0x3F];
        text += Alphabet[(group >> 12) & 0x3F];
        text += left > 1 ? Alphabet[(group >> 6) & 0x3F] : '=';
        text += left > 2 ? Alphabet[group & 0x3F] : '=';
    }
    return text;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    if (text.empty()) return std::vector<uint8_t>{};

    const size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    const size_t dataChars = text.size() - padding;
    // This also rejects a '=' before the padding, so "====" fails here and the last data character
    // below has a valid value.
    for (size_t i = 0; i < dataChars; ++i) {
        if (ValueOf(text[i]) < 0) return std::nullopt;
    }
    // The bits below the padding must be zero: otherwise two texts would give the same bytes.
    const int last = ValueOf(text[dataChars - 1]);
    if (padding == 1 && (last & 0x3) != 0) return std::nullopt;
    if (padding == 2 && (last & 0xF) != 0) return std::nullopt;

    std::vector<uint8_t> bytes;
    bytes.reserve(dataChars * 3 / 4);
    uint32_t bits = 0;
    int held = 0;
    for (size_t i = 0; i < dataChars; ++i) {
        bits = (bits << 6) | static_cast<uint32_t>(ValueOf(text[i]));
        held += 6;
        // For "TWE=" the values are 19, 22 and 4: after the second, 12 bits are held and 77 comes
        // out with 4 left; after the third, 97 comes out and the 2 zero bits left are dropped.
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<uint8_t>(bits >> held));
        }
    }
    return bytes;
}

}  // namespace Rimefold::Crypto
