// Culture's number formats and case mapping in the browser, made with its Intl API
// (set up to give the same text as the ICU build for the game's languages).
#include "platform/culture.h"

#include <emscripten.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "platform/neutral_numbers.h"

namespace Rimefold {
namespace {

constexpr int MaxFraction = 6;

enum class IntlJob : int { Supported = 0, Grouped = 1, Decimal = 2, Upper = 3, Plural = 4 };

constexpr std::string_view PluralCategories[] = {"zero", "one", "two", "few", "many", "other"};

// Writes the answer into out (NUL-terminated) and returns its length in bytes; a length
// of capacity or more asks for a larger buffer; -1 when the browser refused.
// Formatters are kept per tag and job, since building one is slow.
// clang-format off
EM_JS(int, RimefoldIntl, (int job, const char* tag, const char* text, int fraction, char* out, int capacity), {
    try {
        const locale = UTF8ToString(tag);
        const input = UTF8ToString(text);
        const cache = globalThis.rimefoldNumberFormats || (globalThis.rimefoldNumberFormats = new Map());
        const formatter = (key, options) => {
            if (!cache.has(key)) cache.set(key, new Intl.NumberFormat(locale, options));
            return cache.get(key);
        };
        let answer;
        if (job === 0) {
            answer = Intl.NumberFormat.supportedLocalesOf([locale]).length > 0 ? "yes" : "";
        } else if (job === 1) {
            answer = formatter(locale + "/grouped", {useGrouping: "always", maximumFractionDigits: 0}).format(input);
        } else if (job === 2) {
            answer = formatter(locale + "/" + fraction, {
                useGrouping: false, minimumFractionDigits: 0, maximumFractionDigits: fraction,
                roundingMode: "halfExpand", signDisplay: "negative"}).format(input);
        } else if (job === 3) {
            answer = input.toLocaleUpperCase(locale);
        } else {
            const rules = globalThis.rimefoldPluralRules || (globalThis.rimefoldPluralRules = new Map());
            if (!rules.has(locale)) rules.set(locale, new Intl.PluralRules(locale, {type: "cardinal"}));
            answer = rules.get(locale).select(Number(input));
        }
        const length = lengthBytesUTF8(answer);
        if (length < capacity) stringToUTF8(answer, out, capacity);
        return length;
    } catch (e) {
        return -1;
    }
});
// clang-format on

std::optional<std::string> Ask(IntlJob job, const std::string& tag, std::string_view text, int fraction = 0) {
    const std::string input(text);
    std::string out(std::max<size_t>(64, input.size() * 2 + 16), '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int length = RimefoldIntl(static_cast<int>(job), tag.c_str(), input.c_str(), fraction, out.data(),
                                        static_cast<int>(out.size()));
        if (length < 0) return std::nullopt;
        if (static_cast<size_t>(length) < out.size()) {
            out.resize(static_cast<size_t>(length));
            return out;
        }
        out.assign(static_cast<size_t>(length) + 1, '\0');
    }
    return std::nullopt;
}

}  // namespace

struct Culture::Impl {
    std::string tag;
    bool neutral = true;
};

Culture::Culture(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Culture::Culture(Culture&&) noexcept = default;
Culture& Culture::operator=(Culture&&) noexcept = default;
Culture::~Culture() = default;

Culture Culture::Neutral() { return Culture(std::make_unique<Impl>()); }

Culture Culture::Make(std::string_view tag) {
    if (tag.empty()) return Neutral();
    auto impl = std::make_unique<Impl>();
    impl->tag = std::string(tag);
    const std::optional<std::string> supported = Ask(IntlJob::Supported, impl->tag, "");
    if (!supported || supported->empty() || !Ask(IntlJob::Grouped, impl->tag, "0")) return Neutral();
    impl->neutral = false;
    return Culture(std::move(impl));
}

const std::string& Culture::Tag() const { return impl_->tag; }

bool Culture::IsNeutral() const { return impl_->neutral; }

std::string Culture::Grouped(int64_t n) const {
    if (IsNeutral()) return NeutralNumbers::Grouped(n);
    // As decimal text, so that every 64-bit value is formatted exactly.
    return Ask(IntlJob::Grouped, impl_->tag, std::to_string(n)).value_or(NeutralNumbers::Grouped(n));
}

std::string Culture::Decimal(std::string_view plainDecimal, int maxFraction) const {
    if (!NeutralNumbers::IsPlainDecimal(plainDecimal)) return std::string(plainDecimal);
    maxFraction = std::clamp(maxFraction, 0, MaxFraction);
    if (IsNeutral()) return NeutralNumbers::Decimal(plainDecimal, maxFraction);
    return Ask(IntlJob::Decimal, impl_->tag, plainDecimal, maxFraction)
        .value_or(NeutralNumbers::Decimal(plainDecimal, maxFraction));
}

std::string_view Culture::PluralCategory(int64_t n) const {
    if (IsNeutral()) return "other";
    // Intl judges a JavaScript number: counts beyond 2^53 are rounded first, far beyond any
    // count the game shows.
    const std::optional<std::string> name = Ask(IntlJob::Plural, impl_->tag, std::to_string(n));
    for (const std::string_view category : PluralCategories) {
        if (name && category == *name) return category;
    }
    return "other";
}

std::string Culture::ToUpper(std::string_view text) const {
    // The neutral culture upper-cases by the default rules, as ICU's root locale does.
    return Ask(IntlJob::Upper, IsNeutral() ? "und" : impl_->tag, text).value_or(std::string(text));
}

}  // namespace Rimefold
