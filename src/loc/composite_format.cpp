/*
 * Fills a pattern's numbered items, such as {0}, {1,5} or {0:D3}, with the given arguments. The
 * main loop copies plain text, resolves doubled braces and parses each item in the order index,
 * alignment, format. Numbers go through FormatNumber, texts are inserted as they are, and the
 * result is then padded to the alignment. The first malformed item or brace makes the whole call
 * return nothing, never a partly filled string.
 */
#include "loc/composite_format.h"

#include <algorithm>
#include <cstdint>

namespace Rimefold {
namespace {

// Exclusive cap: 999999 is read, 1000000 is refused. Testing it after every digit also keeps the
// sum in ReadNumber from overflowing.
constexpr int64_t MaxNumberInItem = 1'000'000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads digits at pos; nothing when there are none or they run past the cap.
std::optional<int64_t> ReadNumber(std::string_view text, size_t& pos) {
    const size_t start = pos;
    int64_t value = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        value = value * 10 + (text[pos] - '0');
        if (value >= MaxNumberInItem) return std::nullopt;
        ++pos;
    }
    if (pos == start) return std::nullopt;
    return value;
}

void SkipSpaces(std::string_view text, size_t& pos) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
}

// The width counts digits without the sign, so -5 at width 3 becomes -005. Negating as unsigned
// keeps the lowest int64_t value defined, which a signed negation would not.
std::string PadDigits(int64_t n, size_t width) {
    const uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return n < 0 ? "-" + digits : digits;
}

// Accepts an empty format, a run of zeros whose length is the width, or D with an optional width
// up to 99: 7 gives 007 for both 000 and D3. Anything else yields nothing.
std::optional<std::string> FormatNumber(int64_t n, std::string_view format) {
    if (format.empty()) return PadDigits(n, 0);
    if (std::all_of(format.begin(), format.end(), [](char c) { return c == '0'; })) {
        return PadDigits(n, format.size());
    }
    if (format[0] == 'D' || format[0] == 'd') {
        size_t pos = 1;
        if (pos == format.size()) return PadDigits(n, 0);
        const std::optional<int64_t> width = ReadNumber(format, pos);
        if (!width || pos != format.size() || *width > 99) return std::nullopt;
        return PadDigits(n, static_cast<size_t>(*width));
    }
    return std::nullopt;
}

// Counts the bytes that do not continue a UTF-8 sequence, so a two-byte letter such as é is one
// column of padding instead of two.
size_t CodePoints(std::string_view text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

std::optional<std::string> CompositeFormat(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    size_t pos = 0;
    while (pos < pattern.size()) {
        const char c = pattern[pos];
        // A closing brace outside an item is valid only when doubled; a single one fails the
        // pattern.
        if (c == '}') {
            if (pos + 1 < pattern.size() && pattern[pos + 1] == '}') {
                out += '}';
                pos += 2;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            out += c;
            ++pos;
            continue;
        }
        if (pos + 1 < pattern.size() && pattern[pos + 1] == '{') {
            out += '{';
            pos += 2;
            continue;
        }

        ++pos;
        const std::optional<int64_t> index = ReadNumber(pattern, pos);
        if (!index || *index >= static_cast<int64_t>(args.size())) return std::nullopt;
        SkipSpaces(pattern, pos);

        int64_t alignment = 0;
        if (pos < pattern.size() && pattern[pos] == ',') {
            ++pos;
            SkipSpaces(pattern, pos);
            const bool left = pos < pattern.size() && pattern[pos] == '-';
            if (left) ++pos;
            const std::optional<int64_t> width = ReadNumber(pattern, pos);
            if (!width) return std::nullopt;
            // The sign carries the side: {0,-6} gives -6 and pads on the right, {0,6} pads on the
            // left.
            alignment = left ? -*width : *width;
            SkipSpaces(pattern, pos);
        }

        std::string_view format;
        if (pos < pattern.size() && pattern[pos] == ':') {
            const size_t start = ++pos;
            while (pos < pattern.size() && pattern[pos] != '}' && pattern[pos] != '{') ++pos;
            // The format ends at either brace, but an opening one then fails the check below, so
            // items cannot be nested. A text argument ignores its format.
            format = pattern.substr(start, pos - start);
        }
        if (pos >= pattern.size() || pattern[pos] != '}') return std::nullopt;
        ++pos;

        const FormatArg& arg = args[static_cast<size_t>(*index)];
        std::string text;
        if (arg.IsNumber()) {
            std::optional<std::string> number = FormatNumber(arg.Number(), format);
            if (!number) return std::nullopt;
            text = std::move(*number);
        } else {
            text = std::string(arg.Text());
        }

        const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        const size_t length = CodePoints(text);
        // The comparison keeps the unsigned subtraction from wrapping: 42 at width 5 gets three
        // spaces, while a text longer than the width gets none and is not cut.
        const std::string padding(width > length ? width - length : 0, ' ');
        out += alignment > 0 ? padding + text : text + padding;
    }
    return out;
}

}  // namespace Rimefold
