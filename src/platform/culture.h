// Culture: number formatting, plural categories and case mapping for one locale, and the
// device's system language.
//
// Backed by ICU, or by the browser's Intl in the web build; neither shows in this
// header, so including it is cheap.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Rimefold {

class Culture {
public:
    // Builds the culture for a BCP 47 tag such as "de-DE". When the platform cannot build
    // it, the result is the neutral culture; never fails.
    static Culture Make(std::string_view tag);
    // Period as decimal point, comma as group separator, ASCII digits, default case mapping.
    static Culture Neutral();

    Culture(Culture&&) noexcept;
    Culture& operator=(Culture&&) noexcept;
    Culture(const Culture&) = delete;
    Culture& operator=(const Culture&) = delete;
    ~Culture();

    // The tag it was built from; empty for the neutral culture.
    const std::string& Tag() const;
    bool IsNeutral() const;

    // A whole number with the culture's digit grouping: 1234567 is "1,234,567" in en-US,
    // "1.234.567" in de-DE and "1 234 567" with narrow no-break spaces in fr-FR.
    std::string Grouped(int64_t n) const;

    // A decimal number written in plain ASCII ("12.345", "-0.5"), shown without grouping and
    // rounded half away from zero to at most maxFraction decimals, trailing zeros dropped:
    // ("12.345", 1) is "12.3" in en-US and "12,3" in de-DE; ("0.9995", 1) is "1".
    // Text that is not such a number is returned unchanged.
    std::string Decimal(std::string_view plainDecimal, int maxFraction) const;

    // The plural category that the language's rules (CLDR's, as ICU and the browser's Intl
    // know them) give the count n: "zero", "one", "two", "few", "many" or "other". 1 is "one"
    // in English; 3 is "few" and 5 "many" in Russian; everything is "other" in Indonesian
    // and in the neutral culture.
    std::string_view PluralCategory(int64_t n) const;

    // UTF-8 text upper-cased by the culture's rules ("istanbul" is "İSTANBUL" in tr-TR).
    std::string ToUpper(std::string_view text) const;

    // The app hands in the device's preferred languages, most preferred first, as tags such
    // as "pt-BR" or "de" (from SDL_GetPreferredLocales where SDL is present). An empty list
    // makes SystemLanguage read the environment again.
    static void SetPreferredLanguages(std::vector<std::string> tags);

    // The device's language as a lower-case ISO 639 code ("pt", "tr"); from the preferred
    // languages when the app handed some in, else from LANGUAGE, LC_ALL, LC_MESSAGES or LANG.
    // Empty when unknown (unset, or the "C"/"POSIX" locale).
    static std::string SystemLanguage();

private:
    struct Impl;
    explicit Culture(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace Rimefold
