// Plural items of the composite format, chosen by each language's own rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "loc/composite_format.h"
#include "platform/culture.h"

namespace Rimefold {
namespace {

// The forms are named by plural category, and "#" stands for the count. "other" is the form that
// every pattern must have.
constexpr const char* Moves = "{0, plural, one {# extra move} other {# extra moves}}";
constexpr const char* Russian = "{0, plural, one {# ход} few {# хода} many {# ходов} other {# хода}}";
constexpr const char* French = "{0, plural, one {# coup} many {# de coups} other {# coups}}";

// One pattern with its arguments and the text it must give. An empty expected means that
// CompositeFormat must refuse the pattern rather than return partial text.
struct PluralCase {
    const char* tag;
    const char* pattern;
    std::vector<FormatArg> args;
    std::optional<std::string> expected;
};

class Plural : public testing::TestWithParam<PluralCase> {};

TEST_P(Plural, ChoosesTheFormOfTheLanguage) {
    const Culture culture = Culture::Make(GetParam().tag);
    EXPECT_EQ(CompositeFormat(GetParam().pattern, GetParam().args, culture), GetParam().expected)
        << GetParam().tag << " " << GetParam().pattern;
}

// Russian looks at the last digit and the last two: 1 and 21 take "one", 3 and 22 take "few", but
// 11 and 111 end in 11 and take "many", as 5 does. French counts 0 as "one" and has a "many" form
// for a round million, whose digits are grouped with U+202F, the narrow no-break space.
INSTANTIATE_TEST_SUITE_P(
    Counts, Plural,
    testing::Values(PluralCase{"en-US", Moves, {1}, "1 extra move"}, PluralCase{"en-US", Moves, {0}, "0 extra moves"},
                    PluralCase{"en-US", Moves, {2}, "2 extra moves"},
                    PluralCase{"en-US", Moves, {1234}, "1,234 extra moves"},  // "#" is grouped
                    PluralCase{"ru-RU", Russian, {1}, "1 ход"}, PluralCase{"ru-RU", Russian, {3}, "3 хода"},
                    PluralCase{"ru-RU", Russian, {5}, "5 ходов"}, PluralCase{"ru-RU", Russian, {11}, "11 ходов"},
                    PluralCase{"ru-RU", Russian, {21}, "21 ход"}, PluralCase{"ru-RU", Russian, {22}, "22 хода"},
                    PluralCase{"ru-RU", Russian, {111}, "111 ходов"}, PluralCase{"fr-FR", French, {0}, "0 coup"},
                    PluralCase{"fr-FR", French, {2}, "2 coups"},
                    PluralCase{"fr-FR", French, {1000000}, "1\u202F000\u202F000 de coups"},
                    PluralCase{"tr-TR", Moves, {1}, "1 extra move"},
                    PluralCase{"id-ID", "{0, plural, other {# langkah}}", {1}, "1 langkah"}));

// Forms are picked by name, except that an exact "=0" beats the category the number falls in. In
// the nested row and column pattern with arguments 1 and 3, the outer "#" prints 1 and the inner
// one prints 3, since each belongs to the closest plural item around it. Grouped{1} ignores the
// zero-padding format and gives "1". The refused patterns end with four plural items inside one
// another, while one item inside another is accepted.
INSTANTIATE_TEST_SUITE_P(
    Syntax, Plural,
    testing::Values(
        PluralCase{"en-US", "{0,plural,=0{no moves} one{# move} other{# moves}}", {0}, "no moves"},  // exact first
        PluralCase{"en-US", "{0, plural, other {# left} one {last one}}", {1}, "last one"},  // order does not matter
        PluralCase{"en-US", "Thaw {0, plural, one {a row} other {# rows}} and {1}!", {2, "go"}, "Thaw 2 rows and go!"},
        PluralCase{"en-US",
                   "{0, plural, one {{1} gets # coin} other {{1} gets # coins}}",
                   {1, "Ann"},
                   "Ann gets 1 coin"},
        PluralCase{"en-US",
                   "{0, plural, one {# row and {1, plural, one {# column} other {# columns}}} other {# rows}}",
                   {1, 3},
                   "1 row and 3 columns"},                            // "#" is the nearest count
        PluralCase{"en-US", "# {0, plural, other {#}}", {7}, "# 7"},  // "#" is plain outside a form
        PluralCase{"en-US", Moves, {"many"}, "many extra moves"},     // a text takes "other"
        PluralCase{"de-DE",
                   "{0} / {0, plural, one {# Punkt} other {# Punkte}}",
                   {Grouped{12345}},
                   "12.345 / 12.345 Punkte"},  // a Grouped count is grouped everywhere
        PluralCase{"de-DE", "{0:000000}", {Grouped{1}}, "1"},
        PluralCase{"en-US", "{0, plural, one {# move}}", {1}, std::nullopt},          // no "other"
        PluralCase{"en-US", "{0, plural, single {x} other {y}}", {1}, std::nullopt},  // unknown category
        PluralCase{"en-US", "{0, plural, =x {x} other {y}}", {1}, std::nullopt},
        PluralCase{"en-US", "{0, plural, one {x} other {y}", {1}, std::nullopt},   // unclosed item
        PluralCase{"en-US", "{0, plural, one {x other {y}}", {1}, std::nullopt},   // unclosed form
        PluralCase{"en-US", "{0, plural, one x} other {y}}", {1}, std::nullopt},   // form without braces
        PluralCase{"en-US", "{0, select, one {x} other {y}}", {1}, std::nullopt},  // only plural is known
        PluralCase{"en-US", "{0, plural other {y}}", {1}, std::nullopt},
        PluralCase{"en-US", "{1, plural, other {y}}", {1}, std::nullopt},  // index beyond arguments
        PluralCase{"en-US",
                   "{0, plural, other {{0, plural, other {{0, plural, other {{0, plural, other {#}}}}}}}}",
                   {1},
                   std::nullopt}));  // too deep

// Without a culture argument the neutral one applies. It has no rule for "one", so a count of 1
// gives "1 extra moves" even though the pattern holds a singular form.
TEST(Plural, TheNeutralCultureHasOnlyOther) {
    const std::vector<FormatArg> one{1};
    EXPECT_EQ(CompositeFormat(Moves, one), "1 extra moves");
    EXPECT_EQ(Culture::Neutral().PluralCategory(1), "other");
}

// Checks the category alone, without a pattern, so a failure here points at the language rules and
// not at the formatter.
TEST(Plural, CategoriesFollowEachGameLanguage) {
    struct Row {
        const char* tag;
        int64_t n;
        const char* category;
    };
    // Russian 12 is "many" although 2 alone would be "few", because 11 to 14 are exceptions; 101
    // is "one" because its last two digits are 01. The smallest int64_t has no positive
    // counterpart in that type, so a rule that simply negates its input would overflow on it.
    for (const Row& r : {Row{"en-US", 1, "one"}, Row{"en-US", 0, "other"}, Row{"nl-NL", 1, "one"},
                         Row{"de-DE", 2, "other"}, Row{"fr-FR", 0, "one"}, Row{"fr-FR", 1, "one"},
                         Row{"pt-BR", 0, "one"}, Row{"es-ES", 1, "one"}, Row{"it-IT", 1, "one"}, Row{"ru-RU", 4, "few"},
                         Row{"ru-RU", 12, "many"}, Row{"ru-RU", 101, "one"}, Row{"tr-TR", 1, "one"},
                         Row{"id-ID", 1, "other"}, Row{"en-US", std::numeric_limits<int64_t>::min(), "other"}}) {
        EXPECT_EQ(Culture::Make(r.tag).PluralCategory(r.n), r.category) << r.tag << " " << r.n;
    }
}

}  // namespace
}  // namespace Rimefold
