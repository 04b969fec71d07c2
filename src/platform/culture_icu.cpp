// Culture's number formats and case mapping, made with ICU.
#include "platform/culture.h"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "platform/neutral_numbers.h"

namespace Rimefold {
namespace {

using icu::number::LocalizedNumberFormatter;
using icu::number::NumberFormatter;
using icu::number::Precision;

// Decimal clamps to 0..MaxFraction, which keeps its index inside the MaxFraction + 1 slots of
// Impl::decimals.
constexpr int MaxFraction = 6;

constexpr std::string_view PluralCategories[] = {"zero", "one", "two", "few", "many", "other"};

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace

struct Culture::Impl {
    std::string tag;
    icu::Locale locale = icu::Locale::getRoot();
    // Absent for the neutral culture, which formats without ICU.
    std::optional<LocalizedNumberFormatter> grouped;
    // Built on first use; absent when the locale has no rules (every count is "other").
    mutable std::unique_ptr<icu::PluralRules> plurals;
    mutable bool pluralsTried = false;
    // One formatter per number of decimals, built on first use.
    mutable std::array<std::optional<LocalizedNumberFormatter>, MaxFraction + 1> decimals;

    // Expects maxFraction already clamped, as it indexes the array directly. The first call for a
    // slot fills it even though the method is const, and later calls reuse it.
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
// A moved-from Culture holds a null impl_, which the other methods dereference, so it may only be
// assigned to or destroyed. These members are defaulted here because unique_ptr needs the complete
// Impl to delete it.
Culture::Culture(Culture&&) noexcept = default;
Culture& Culture::operator=(Culture&&) noexcept = default;
Culture::~Culture() = default;

Culture Culture::Neutral() { return Culture(std::make_unique<Impl>()); }

Culture Culture::Make(std::string_view tag) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(icu::StringPiece(tag.data(), static_cast<int32_t>(tag.size())), status);
    // An empty tag is neutral too, so Tag() is empty just when IsNeutral() is true.
    if (U_FAILURE(status) || locale.isBogus() || tag.empty()) return Neutral();

    // Every thousand is grouped, also in cultures whose typography leaves four digits together.
    LocalizedNumberFormatter grouped =
        NumberFormatter::withLocale(locale).precision(Precision::integer()).grouping(UNUM_GROUPING_ON_ALIGNED);
    // A formatter that cannot format (missing locale data) only shows at the first use.
    grouped.formatInt(0, status).toString(status);
    // ICU calls do nothing once status holds a failure, so this one check covers both the
    // formatting and the conversion to a string.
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
    if (IsNeutral()) return NeutralNumbers::Grouped(n);
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = impl_->grouped->formatInt(n, status).toString(status);
    // If ICU fails, the number is still shown, in neutral form.
    return U_SUCCESS(status) ? ToUtf8(text) : NeutralNumbers::Grouped(n);
}

std::string Culture::Decimal(std::string_view plainDecimal, int maxFraction) const {
    // Checked before either route, so other text comes back unchanged in every culture and
    // formatDecimal sees plain numbers only.
    if (!NeutralNumbers::IsPlainDecimal(plainDecimal)) return std::string(plainDecimal);
    maxFraction = std::clamp(maxFraction, 0, MaxFraction);
    if (IsNeutral()) return NeutralNumbers::Decimal(plainDecimal, maxFraction);
    UErrorCode status = U_ZERO_ERROR;
    // The digits go to ICU as text, not through a double, so a long number keeps all its digits
    // until it is rounded.
    const icu::UnicodeString text =
        impl_->DecimalFormatter(maxFraction)
            .formatDecimal(icu::StringPiece(plainDecimal.data(), static_cast<int32_t>(plainDecimal.size())), status)
            .toString(status);
    return U_SUCCESS(status) ? ToUtf8(text) : NeutralNumbers::Decimal(plainDecimal, maxFraction);
}

std::string_view Culture::PluralCategory(int64_t n) const {
    if (IsNeutral()) return "other";
    if (!impl_->pluralsTried) {
        impl_->pluralsTried = true;
        UErrorCode status = U_ZERO_ERROR;
        impl_->plurals.reset(icu::PluralRules::forLocale(impl_->locale, status));
        if (U_FAILURE(status)) impl_->plurals.reset();
    }
    if (!impl_->plurals) return "other";
    UErrorCode status = U_ZERO_ERROR;
    // Through the formatted number, so that every 64-bit count is judged exactly.
    const icu::UnicodeString keyword = impl_->plurals->select(impl_->grouped->formatInt(n, status), status);
    if (U_FAILURE(status)) return "other";
    const std::string name = ToUtf8(keyword);
    for (const std::string_view category : PluralCategories) {
        if (category == name) return category;
    }
    return "other";
}

// Needs no neutral branch, since the root locale gives the default mapping. The result can be
// longer than the input: "straße" becomes "STRASSE". Bytes that are not valid UTF-8 come back as
// replacement characters.
std::string Culture::ToUpper(std::string_view text) const {
    icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    return ToUtf8(unicode.toUpper(impl_->locale));
}

}  // namespace Rimefold
