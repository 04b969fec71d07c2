// The neutral culture's number texts (period as decimal point, comma between thousands),
// shared by every culture implementation as its own fallback.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Rimefold::NeutralNumbers {

// "-12.345": an optional minus, digits, and optionally a point followed by digits.
bool IsPlainDecimal(std::string_view text);

// 1234567 is "1,234,567".
std::string Grouped(int64_t n);

// A checked plain decimal rounded half away from zero to at most maxFraction decimals,
// trailing zeros dropped.
std::string Decimal(std::string_view text, int maxFraction);

}  // namespace Rimefold::NeutralNumbers
