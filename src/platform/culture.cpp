#include "platform/culture.h"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <utility>

namespace Rimefold {
namespace {

using icu::number::LocalizedNumberFormatter;
using icu::number::NumberFormatter;
using icu::number::Precision;

constexpr int MaxFraction = 6;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "-12.345": an optional minus, digits, and optionally a point followed by digits.
bool IsPlainDecimal(std::string_view text) {
    size_t i = text.starts_with('-') ? 1 : 0;
    const size_t intStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == intStart) return false;
    if (i == text.size()) return true;
    if (text[i] != '.') return false;
    const size_t fracStart = ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i == text.size() && i > fracStart;
}

std::string NeutralGrouped(int64_t n) {
    const uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    const std::string digits = std::to_string(magnitude);
    std::string out = n < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Rounds a checked plain decimal half away from zero, the way the ICU path is set up to.
std::string NeutralDecimal(std::string_view text, int maxFraction) {
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    const size_t point = text.find('.');
    std::string digits(text.substr(0, point));
    std::string fraction = point == std::string_view::npos ? "" : std::string(text.substr(point + 1));

    const bool roundUp = fraction.size() > static_cast<size_t>(maxFraction) && fraction[maxFraction] >= '5';
    if (fraction.size() > static_cast<size_t>(maxFraction)) fraction.resize(maxFraction);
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
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));

    const bool zero = digits == "0" && fraction.empty();
    std::string out = negative && !zero ? "-" : "";
    out += digits;
    if (!fraction.empty()) out += "." + fraction;
    return out;
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// "pt_BR.UTF-8" or "pt-BR" gives "pt"; anything that is not a language code gives "".
std::string LanguageOfTag(std::string_view tag) {
    const size_t end = tag.find_first_of("-_.@");
    std::string code(tag.substr(0, end));
    std::transform(code.begin(), code.end(), code.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    const bool letters = std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    if (!letters || code.size() < 2 || code.size() > 3) return "";
    return code;
}

std::string LanguageFromEnvironment() {
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string_view rest = list;
        while (!rest.empty()) {
            const size_t colon = rest.find(':');
            if (std::string code = LanguageOfTag(rest.substr(0, colon)); !code.empty()) return code;
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        // The first variable that is set decides, as in the C library; "C" means no language.
        return LanguageOfTag(value);
    }
    return "";
}

std::vector<std::string>& PreferredLanguages() {
    static std::vector<std::string> tags;
    return tags;
}

}  // namespace

struct Culture::Impl {
    std::string tag;
    icu::Locale locale = icu::Locale::getRoot();
    // Absent for the neutral culture, which formats without ICU.
    std::optional<LocalizedNumberFormatter> grouped;
    // One formatter per number of decimals, built on first use.
    mutable std::array<std::optional<LocalizedNumberFormatter>, MaxFraction + 1> decimals;

    const LocalizedNumberFormatter& DecimalFormatter(int maxFraction) const {
        auto& slot = decimals[maxFraction];
        if (!slot) {
            slot = NumberFormatter::withLocale(locale)
                       .grouping(UNUM_GROUPING_OFF)
                       .precision(Precision::maxFraction(maxFraction))
                       .roundingMode(UNUM_ROUND_HALFUP)
                       // A small negative that rounds to zero shows as "0", not "-0".
                       .sign(UNUM_SIGN_NEGATIVE);
        }
        return *slot;
    }
};

Culture::Culture(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Culture::Culture(Culture&&) noexcept = default;
Culture& Culture::operator=(Culture&&) noexcept = default;
Culture::~Culture() = default;

Culture Culture::Neutral() { return Culture(std::make_unique<Impl>()); }

Culture Culture::Make(std::string_view tag) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(icu::StringPiece(tag.data(), static_cast<int32_t>(tag.size())), status);
    if (U_FAILURE(status) || locale.isBogus() || tag.empty()) return Neutral();

    // Every thousand is grouped, also in cultures whose typography leaves four digits together.
    LocalizedNumberFormatter grouped =
        NumberFormatter::withLocale(locale).precision(Precision::integer()).grouping(UNUM_GROUPING_ON_ALIGNED);
    // A formatter that cannot format (missing locale data) only shows at the first use.
    grouped.formatInt(0, status).toString(status);
    if (U_FAILURE(status)) return Neutral();

    auto impl = std::make_unique<Impl>();
    impl->tag = std::string(tag);
    impl->locale = locale;
    impl->grouped = std::move(grouped);
    return Culture(std::move(impl));
}

const std::string& Culture::Tag() const { return impl_->tag; }

bool Culture::IsNeutral() const { return !impl_->grouped.has_value(); }

std::string Culture::Grouped(int64_t n) const {
    if (IsNeutral()) return NeutralGrouped(n);
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = impl_->grouped->formatInt(n, status).toString(status);
    return U_SUCCESS(status) ? ToUtf8(text) : NeutralGrouped(n);
}

std::string Culture::Decimal(std::string_view plainDecimal, int maxFraction) const {
    if (!IsPlainDecimal(plainDecimal)) return std::string(plainDecimal);
    maxFraction = std::clamp(maxFraction, 0, MaxFraction);
    if (IsNeutral()) return NeutralDecimal(plainDecimal, maxFraction);
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text =
        impl_->DecimalFormatter(maxFraction)
            .formatDecimal(icu::StringPiece(plainDecimal.data(), static_cast<int32_t>(plainDecimal.size())), status)
            .toString(status);
    return U_SUCCESS(status) ? ToUtf8(text) : NeutralDecimal(plainDecimal, maxFraction);
}

std::string Culture::ToUpper(std::string_view text) const {
    icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    return ToUtf8(unicode.toUpper(impl_->locale));
}

void Culture::SetPreferredLanguages(std::vector<std::string> tags) { PreferredLanguages() = std::move(tags); }

std::string Culture::SystemLanguage() {
    for (const std::string& tag : PreferredLanguages()) {
        if (std::string code = LanguageOfTag(tag); !code.empty()) return code;
    }
    return LanguageFromEnvironment();
}

}  // namespace Rimefold
