#include "platform/float_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace Rimefold {
namespace {

constexpr int MaxFloatDigits = 9;  // nine significant digits tell every float apart

// "d.ddde±x" as printf writes it, turned into plain notation. A whole number is written
// exactly: of all plain texts of the same length that read back, that one is nearest.
std::string PlainFromScientific(std::string_view text, float value) {
    std::string out;
    if (text.starts_with('-')) {
        out += '-';
        text.remove_prefix(1);
    }
    const size_t e = text.find('e');
    std::string digits;
    for (const char c : text.substr(0, e)) {
        if (c != '.') digits += c;
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());

    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<size_t>(-exponent - 1), '0');
        return out + digits;
    }
    const auto integerDigits = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value));
        return whole;
    }
    return out + digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
}

}  // namespace

std::string ShortestScientific(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buffer[32];
    for (int digits = 1; digits <= MaxFloatDigits; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

std::string ShortestDecimal(float value) {
    if (!std::isfinite(value)) return ShortestScientific(value);
    return PlainFromScientific(ShortestScientific(value), value);
}

}  // namespace Rimefold
