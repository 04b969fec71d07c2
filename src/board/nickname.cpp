#include "board/nickname.h"

#include <array>

namespace Rimefold::Nickname {
namespace {

// Wintry, friendly, short: any pair with two digits stays within 16 characters.
constexpr std::array<std::string_view, 24> Adjectives = {
    "Frosty", "Snowy", "Icy",   "Polar", "Brisk", "Crisp",  "Misty", "Glacial", "Chilly", "Wintry", "Starry", "Lucky",
    "Swift",  "Merry", "Jolly", "Calm",  "Brave", "Clever", "Sunny", "Silver",  "Arctic", "Cozy",   "Bold",   "Quiet"};
constexpr std::array<std::string_view, 24> Animals = {
    "Otter", "Fox",   "Owl",    "Seal",  "Hare", "Lynx",  "Puffin", "Yak",   "Wolf",  "Bear",  "Robin", "Marten",
    "Stoat", "Moose", "Walrus", "Finch", "Mink", "Crane", "Ermine", "Eagle", "Raven", "Heron", "Bison", "Tern"};

uint64_t Mix(uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    return x ^ (x >> 33);
}

bool IsSeparator(char c) { return c == ' ' || c == '-' || c == '_' || c == '.'; }

// ASCII letters and digits, and every character beyond ASCII (its bytes all >= 0x80).
bool IsNameByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c >= 0x80;
}

// Count of UTF-8 characters, or nothing for text that is not well-formed UTF-8.
std::optional<size_t> Characters(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return std::nullopt;
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return std::nullopt;
        }
        // Spaces and controls beyond ASCII (no-break space, line separators) are not letters.
        const std::string_view ch = text.substr(i, length);
        if (ch == "\xC2\xA0" || ch == "\xE2\x80\xA8" || ch == "\xE2\x80\xA9" || ch == "\xE3\x80\x80" ||
            (length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0)) {
            return std::nullopt;
        }
        i += length;
        ++count;
    }
    return count;
}

}  // namespace

std::string Make(uint64_t seed) {
    const uint64_t h = Mix(seed);
    std::string name(Adjectives[h % Adjectives.size()]);
    name += Animals[(h / Adjectives.size()) % Animals.size()];
    name += std::to_string(10 + (h >> 32) % 90);
    return name;
}

std::optional<std::string> Checked(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    const std::optional<size_t> count = Characters(text);
    if (!count || *count == 0 || *count > MostCharacters) return std::nullopt;
    bool lastWasSeparator = true;  // a name starts with a letter or digit
    for (const char c : text) {
        if (IsSeparator(c)) {
            if (lastWasSeparator) return std::nullopt;
            lastWasSeparator = true;
        } else if (IsNameByte(static_cast<unsigned char>(c))) {
            lastWasSeparator = false;
        } else {
            return std::nullopt;
        }
    }
    if (lastWasSeparator) return std::nullopt;
    return std::string(text);
}

}  // namespace Rimefold::Nickname
