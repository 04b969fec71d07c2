/*
 * Checks and formats numbers purely as text, so no digit is lost to floating point. Decimal does
 * no checking of its own and relies on text that IsPlainDecimal accepts.
 */
#include "platform/neutral_numbers.h"

#include <algorithm>

namespace Rimefold::NeutralNumbers {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsPlainDecimal(std::string_view text) {
    size_t i = text.starts_with('-') ? 1 : 0;
    const size_t intStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    // Digits are required before the point, so "-" and ".5" are refused; the last line likewise
    // refuses "5.".
    if (i == intStart) return false;
    if (i == text.size()) return true;
    if (text[i] != '.') return false;
    const size_t fracStart = ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i == text.size() && i > fracStart;
}

std::string Grouped(int64_t n) {
    // Negating as unsigned also works for the lowest int64_t, whose magnitude int64_t cannot hold.
    const uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    const std::string digits = std::to_string(magnitude);
    std::string out = n < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where a multiple of three digits remains: in "1234567", before indexes 1
        // and 4.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string Decimal(std::string_view text, int maxFraction) {
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    const size_t point = text.find('.');
    std::string digits(text.substr(0, point));
    std::string fraction = point == std::string_view::npos ? "" : std::string(text.substr(point + 1));

    const bool roundUp = fraction.size() > static_cast<size_t>(maxFraction) && fraction[maxFraction] >= '5';
    if (fraction.size() > static_cast<size_t>(maxFraction)) fraction.resize(maxFraction);
    // Joined without the point, so that a carry can cross it: "9.996" to two decimals turns 999
    // into 1000, which splits into 10 and 00 and gives "10".
    std::string all = digits + fraction;
    if (roundUp) {
        size_t i = all.size();
        while (i > 0 && all[i - 1] == '9') all[--i] = '0';
        if (i == 0) {
            all.insert(all.begin(), '1');
        } else {
            ++all[i - 1];
        }
    }
    digits = all.substr(0, all.size() - fraction.size());
    fraction = all.substr(all.size() - fraction.size());
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    // Text of zeros alone keeps its last one.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));

    // "-0.004" to two decimals gives "0", not "-0".
    const bool zero = digits == "0" && fraction.empty();
    std::string out = negative && !zero ? "-" : "";
    out += digits;
    if (!fraction.empty()) out += "." + fraction;
    return out;
}

}  // namespace Rimefold::NeutralNumbers
