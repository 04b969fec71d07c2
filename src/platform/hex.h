// Bytes as lower-case hexadecimal text, the form of the board's player ids, its keys and the
// transfer code's checks, and the check that a text has that form.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Rimefold {

// Two digits a byte, high half first: {0x0f, 0xa0} is "0fa0".
std::string LowerHex(std::span<const uint8_t> bytes);

// Only the digits 0-9 and a-f (an empty text too).
bool IsLowerHex(std::string_view text);

}  // namespace Rimefold
