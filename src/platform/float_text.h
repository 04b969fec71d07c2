// The shortest decimal text of a float: the fewest significant digits that read
// back as the same float.
//
// Made from the C library's correctly rounded printf and strtof, because not every
// toolchain the game is built with has floating-point std::to_chars.
#pragma once

#include <string>

namespace Rimefold {

// In exponent form as printf writes it: "1.015e+01", "1.6469706e+11".
// Infinities and NaN give "inf", "-inf" and "nan", here and below.
std::string ShortestScientific(float value);

// In plain notation: "10.15", "-0.5", "0.00000015". Past the digits a float holds, a whole
// number is written exactly (164697063424, not 164697060000), as the nearest plain text.
std::string ShortestDecimal(float value);

}  // namespace Rimefold
