#include "loc/culture_samples.h"

#include <cstdint>
#include <limits>

#include "loc/loc.h"
#include "platform/culture.h"
#include "platform/float_text.h"
#include "platform/json.h"

namespace Rimefold {
namespace {

// Covers both sides of the first grouping step (999 and 1000), a negative number and the two ends
// of int64_t, where negating the minimum would overflow.
constexpr int64_t Whole[] = {0,       7,        999,        1000,       1234,
                             12345,   999999,   1234567,    -1234567,   2147483647,
                             std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()};

struct DecimalSample {
    const char* text;
    int maxFraction;
};
// Ties and carries matter most here: 2.5 with no decimals becomes 2 under half-even rounding but 3
// under half-up, and 999.95 with one decimal carries into a fourth whole digit.
constexpr DecimalSample Decimals[] = {{"12.345", 1}, {"0.9995", 1},  {"-0.04", 1}, {"1234.5", 1},   {"10.15", 1},
                                      {"999.95", 1}, {"2.5", 0},     {"-2.5", 0},  {"3.5", 0},      {"0.000001", 6},
                                      {"123.456789", 6}, {"-0", 2}, {"100", 3},   {"12.3456789", 9}};

// Amounts as the short format shows them: float thousands and millions.
constexpr float Shorts[] = {10.0f, 10.15f, 99.949f, 100.0f, 999.499f, 0.9995f, 1.5f, 12.345f, 2147.4836f};

// Counts whose plural category differs somewhere among the game's languages.
constexpr int64_t Counts[] = {0, 1, 2, 3, 4, 5, 11, 12, 14, 21, 22, 25, 101, 111, 1000, 1000000, 1000001, 2000000};

// Letters whose upper case depends on the language or changes the length: i and ı in Turkish, ß
// that becomes SS, and the Dutch ij.
constexpr const char* Words[] = {"istanbul ıi", "straße", "crème brûlée", "ijsvogel", "новая игра", "¡olé! ñandú"};

}  // namespace

std::string CultureSamples() {
    Json::Value all = Json::Value::object();
    for (const std::string_view language : Loc::GameLanguages) {
        const Culture culture = Loc::MakeCulture(language);
        Json::Value grouped = Json::Value::array(), decimal = Json::Value::array(), shorts = Json::Value::array(),
                    upper = Json::Value::array(), plural = Json::Value::array();
        for (const int64_t n : Whole) grouped.push_back(culture.Grouped(n));
        for (const DecimalSample& d : Decimals) decimal.push_back(culture.Decimal(d.text, d.maxFraction));
        for (const float f : Shorts) shorts.push_back(culture.Decimal(ShortestDecimal(f), 1));
        for (const char* word : Words) upper.push_back(culture.ToUpper(word));
        for (const int64_t n : Counts) plural.push_back(std::string(culture.PluralCategory(n)));
        all[std::string(language)] = {{"tag", culture.Tag()},          {"grouped", std::move(grouped)},
                                      {"decimal", std::move(decimal)}, {"short", std::move(shorts)},
                                      {"upper", std::move(upper)},     {"plural", std::move(plural)}};
    }
    return Json::Write(all);
}

}  // namespace Rimefold
