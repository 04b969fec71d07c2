// Board nicknames: one made for a new player (two words and a number, "FrostyOtter42"),
// and the check of a name the player brings, by the board's own rules: 1 to 16
// characters once trimmed, letters and digits with single spaces, "-", "_" or "."
// between them. The board may still refuse a word of its own list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Rimefold::Nickname {

inline constexpr size_t MostCharacters = 16;

// A fresh name from `seed` (any number: a different one gives another name).
std::string Make(uint64_t seed);
// The trimmed name when it keeps the board's rules; nothing otherwise. Letters of any
// script count as letters (any character beyond ASCII that is not a space or a mark of
// punctuation the rules name); control characters never do.
std::optional<std::string> Checked(std::string_view text);

}  // namespace Rimefold::Nickname
