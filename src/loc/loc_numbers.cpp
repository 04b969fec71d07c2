// Loc's cultures and number formats.
#include <utility>

#include "loc/loc.h"
#include "platform/float_text.h"

namespace Rimefold {
namespace {

struct CultureTag {
    std::string_view code;
    std::string_view tag;
};

constexpr CultureTag CultureTags[] = {
    {"de", "de-DE"}, {"es", "es-ES"}, {"fr", "fr-FR"}, {"id", "id-ID"}, {"it", "it-IT"},
    {"nl", "nl-NL"}, {"pt", "pt-BR"}, {"ru", "ru-RU"}, {"tr", "tr-TR"},
};

constexpr std::string_view FallbackTag = "en-US";

// The shortest decimal text that reads back as the same float, so 10.15f rounds as the
// 10.15 a player would expect rather than as its binary value 10.1499996.
std::string PlainDecimal(float value) { return ShortestDecimal(value); }

}  // namespace

Rimefold::Culture Loc::MakeCulture(std::string_view language) {
    for (const CultureTag& entry : CultureTags) {
        if (entry.code == language) return Rimefold::Culture::Make(entry.tag);
    }
    return Rimefold::Culture::Make(FallbackTag);
}

std::string Loc::Number(int64_t n) { return Culture().Grouped(n); }

std::string Loc::Short(int64_t n) {
    if (n < 10000) return Number(n);
    if (n < 999500) {
        const float thousands = static_cast<float>(n) / 1000.0f;
        return Culture().Decimal(PlainDecimal(thousands), n < 100000 ? 1 : 0) + "K";
    }
    const float millions = static_cast<float>(n) / 1000000.0f;
    return Culture().Decimal(PlainDecimal(millions), 1) + "M";
}

}  // namespace Rimefold
