#include "loc/composite_format.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/culture.h"

namespace Rimefold {
namespace {

constexpr int64_t MaxNumberInItem = 1'000'000;
// Plural items inside plural forms: enough for two counts in one sentence, and a bound on
// the recursion that an untrusted table can ask for.
constexpr int MaxPluralDepth = 3;

constexpr std::array<std::string_view, 6> Categories = {"zero", "one", "two", "few", "many", "other"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }
bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\t'; }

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
    while (pos < text.size() && IsSpace(text[pos])) ++pos;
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

// "=12" or one of the category names.
bool IsSelector(std::string_view selector) {
    if (selector.size() > 1 && selector[0] == '=') {
        return std::all_of(selector.begin() + 1, selector.end(), IsDigit);
    }
    return std::find(Categories.begin(), Categories.end(), selector) != Categories.end();
}

class Filler {
public:
    Filler(std::string_view pattern, std::span<const FormatArg> args, const Culture& culture)
        : p_(pattern), args_(args), culture_(culture) {}

    // A message from pos: the whole rest of the pattern at depth 0, else a plural form up
    // to (not past) the brace that closes it. hash, when set, is what "#" shows.
    bool Message(size_t& pos, std::string& out, const std::string* hash, int depth) {
        while (pos < p_.size()) {
            const char c = p_[pos];
            if (c == '}') {
                if (depth > 0) return true;
                if (pos + 1 < p_.size() && p_[pos + 1] == '}') {
                    out += '}';
                    pos += 2;
                    continue;
                }
                return false;
            }
            if (c == '{') {
                if (depth == 0 && pos + 1 < p_.size() && p_[pos + 1] == '{') {
                    out += '{';
                    pos += 2;
                    continue;
                }
                ++pos;
                if (!Item(pos, out, depth)) return false;
                continue;
            }
            if (c == '#' && hash != nullptr) {
                out += *hash;
            } else {
                out += c;
            }
            ++pos;
        }
        return depth == 0;
    }

private:
    // An item after its opening brace, through its closing one.
    bool Item(size_t& pos, std::string& out, int depth) {
        const std::optional<int64_t> index = ReadNumber(p_, pos);
        if (!index || *index >= static_cast<int64_t>(args_.size())) return false;
        const FormatArg& arg = args_[static_cast<size_t>(*index)];
        SkipSpaces(p_, pos);

        int64_t alignment = 0;
        if (pos < p_.size() && p_[pos] == ',') {
            ++pos;
            SkipSpaces(p_, pos);
            if (pos < p_.size() && IsLetter(p_[pos])) return Plural(pos, arg, out, depth);
            const bool left = pos < p_.size() && p_[pos] == '-';
            if (left) ++pos;
            const std::optional<int64_t> width = ReadNumber(p_, pos);
            if (!width) return false;
            alignment = left ? -*width : *width;
            SkipSpaces(p_, pos);
        }

        std::string_view format;
        if (pos < p_.size() && p_[pos] == ':') {
            const size_t start = ++pos;
            while (pos < p_.size() && p_[pos] != '}' && p_[pos] != '{') ++pos;
            format = p_.substr(start, pos - start);
        }
        if (pos >= p_.size() || p_[pos] != '}') return false;
        ++pos;

        std::string text;
        if (arg.IsGrouped()) {
            text = culture_.Grouped(arg.Number());
        } else if (arg.IsNumber()) {
            std::optional<std::string> number = FormatNumber(arg.Number(), format);
            if (!number) return false;
            text = std::move(*number);
        } else {
            text = std::string(arg.Text());
        }

        const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        const size_t length = CodePoints(text);
        const std::string padding(width > length ? width - length : 0, ' ');
        out += alignment > 0 ? padding + text : text + padding;
        return true;
    }

    // "plural, selector {form} ...}" from the word "plural" on, through the item's closing brace.
    bool Plural(size_t& pos, const FormatArg& arg, std::string& out, int depth) {
        constexpr std::string_view Keyword = "plural";
        if (depth >= MaxPluralDepth || p_.substr(pos, Keyword.size()) != Keyword) return false;
        pos += Keyword.size();
        SkipSpaces(p_, pos);
        if (pos >= p_.size() || p_[pos] != ',') return false;
        ++pos;

        const bool number = arg.IsNumber();
        const std::string hash = number ? culture_.Grouped(arg.Number()) : std::string(arg.Text());
        const std::string exact = number ? "=" + std::to_string(arg.Number()) : std::string();
        const std::string_view category = number ? culture_.PluralCategory(arg.Number()) : "other";

        int bestRank = -1;
        bool hasOther = false;
        std::string best;
        while (true) {
            SkipSpaces(p_, pos);
            if (pos >= p_.size()) return false;
            if (p_[pos] == '}') break;
            const size_t start = pos;
            while (pos < p_.size() && !IsSpace(p_[pos]) && p_[pos] != '{' && p_[pos] != '}') ++pos;
            const std::string_view selector = p_.substr(start, pos - start);
            if (!IsSelector(selector)) return false;
            SkipSpaces(p_, pos);
            if (pos >= p_.size() || p_[pos] != '{') return false;
            ++pos;
            std::string form;
            if (!Message(pos, form, &hash, depth + 1)) return false;
            ++pos;  // Message stopped on the form's closing brace

            const int rank = selector == exact ? 2 : selector == category ? 1 : selector == "other" ? 0 : -1;
            hasOther = hasOther || selector == "other";
            if (rank > bestRank) {
                bestRank = rank;
                best = std::move(form);
            }
        }
        ++pos;
        if (!hasOther) return false;
        out += best;
        return true;
    }

    std::string_view p_;
    std::span<const FormatArg> args_;
    const Culture& culture_;
};

}  // namespace

std::optional<std::string> CompositeFormat(std::string_view pattern, std::span<const FormatArg> args,
                                           const Culture& culture) {
    std::string out;
    out.reserve(pattern.size() + 16);
    size_t pos = 0;
    Filler filler(pattern, args, culture);
    if (!filler.Message(pos, out, nullptr, 0)) return std::nullopt;
    return out;
}

std::optional<std::string> CompositeFormat(std::string_view pattern, std::span<const FormatArg> args) {
    static const Culture neutral = Culture::Neutral();
    return CompositeFormat(pattern, args, neutral);
}

}  // namespace Rimefold
