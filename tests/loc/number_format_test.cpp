/*
 * Checks how numbers and upper case come out per culture, first through Loc with a language
 * selected, then on Culture directly. The Loc tests need a table whose header names the language,
 * since the selected column decides the culture that Number and Short use. The Culture tests pass
 * tags such as "de-DE" and touch no table. A tag that cannot be used leads to a neutral culture
 * with its own rounding code, which is compared with ICU's results.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "loc/loc.h"
#include "loc_fixture.h"
#include "platform/culture.h"

namespace Rimefold {
namespace {

// A header without rows is enough, because the culture depends on the language code and not on any
// text.
constexpr const char* TenLanguages = "key,en,nl,fr,de,id,it,pt,ru,es,tr\n";
// Written as escapes, since both spaces look like a plain one in an editor.
const std::string NarrowNoBreakSpace = "\u202F";
const std::string NoBreakSpace = "\u00A0";

struct CultureCase {
    const char* code;
    std::string tag;
    std::string million;    // Number(1234567)
    std::string thousands;  // Short(12345)
};

class PerCulture : public LocTest, public testing::WithParamInterface<CultureCase> {
protected:
    void SetUp() override {
        LocTest::SetUp();
        UseTable(TenLanguages);
        Loc::SetLanguage(GetParam().code, false);
    }
};

TEST_P(PerCulture, GroupsAndShortensNumbers) {
    EXPECT_EQ(Loc::Culture().Tag(), GetParam().tag);
    EXPECT_EQ(Loc::Number(1234567), GetParam().million);
    EXPECT_EQ(Loc::Short(12345), GetParam().thousands);
    // The expected text for 12345 tells which decimal separator the culture uses, so the cases
    // need no extra field for 1500000.
    EXPECT_EQ(Loc::Short(1500000), GetParam().thousands == "12.3K" ? "1.5M" : "1,5M");
    EXPECT_EQ(Loc::Number(0), "0");
}

// The last argument names each case after its language code. GoogleTest accepts letters, digits
// and underscores in such names, and the names must differ.
INSTANTIATE_TEST_SUITE_P(
    TenLanguages, PerCulture,
    testing::Values(CultureCase{"en", "en-US", "1,234,567", "12.3K"},
                    CultureCase{"nl", "nl-NL", "1.234.567", "12,3K"},
                    CultureCase{"fr", "fr-FR", "1" + NarrowNoBreakSpace + "234" + NarrowNoBreakSpace + "567", "12,3K"},
                    CultureCase{"de", "de-DE", "1.234.567", "12,3K"},
                    CultureCase{"id", "id-ID", "1.234.567", "12,3K"},
                    CultureCase{"it", "it-IT", "1.234.567", "12,3K"},
                    CultureCase{"pt", "pt-BR", "1.234.567", "12,3K"},
                    CultureCase{"ru", "ru-RU", "1" + NoBreakSpace + "234" + NoBreakSpace + "567", "12,3K"},
                    CultureCase{"es", "es-ES", "1.234.567", "12,3K"},
                    CultureCase{"tr", "tr-TR", "1.234.567", "12,3K"}),
    [](const testing::TestParamInfo<CultureCase>& info) { return std::string(info.param.code); });

struct ShortCase {
    int64_t n;
    const char* text;
};

class ShortInEnglish : public LocTest, public testing::WithParamInterface<ShortCase> {
protected:
    void SetUp() override {
        LocTest::SetUp();
        UseTable(TenLanguages);
        Loc::SetLanguage("en", false);
    }
};

TEST_P(ShortInEnglish, Shortens) { EXPECT_EQ(Loc::Short(GetParam().n), GetParam().text); }

// Negative numbers and those below 10000 are written in full. Up to 100K there is one decimal, and
// halves round up: 10250 is 10.25 and gives "10.3K", where rounding to even would give 10.2. From
// 100K on there are no decimals, so 100500 gives "101K". 999500 would round to 1000K and moves on
// to "1M". Millions are the last step, so 1250000000 stays "1250M" without a group separator.
INSTANTIATE_TEST_SUITE_P(Boundaries, ShortInEnglish,
                         testing::Values(ShortCase{-5, "-5"}, ShortCase{-123456, "-123,456"}, ShortCase{0, "0"},
                                         ShortCase{9999, "9,999"}, ShortCase{10000, "10K"},
                                         ShortCase{12345, "12.3K"}, ShortCase{10150, "10.2K"},
                                         ShortCase{10250, "10.3K"}, ShortCase{99949, "99.9K"},
                                         ShortCase{99999, "100K"}, ShortCase{100000, "100K"},
                                         ShortCase{100500, "101K"}, ShortCase{999499, "999K"},
                                         ShortCase{999500, "1M"}, ShortCase{1500000, "1.5M"},
                                         ShortCase{1250000000, "1250M"}));

TEST_F(LocTest, ExtremeNumbersFormatWithoutOverflow) {
    UseTable(TenLanguages);
    Loc::SetLanguage("en", false);
    // The smallest int64_t has no positive counterpart, so code that negates it first would
    // overflow.
    EXPECT_EQ(Loc::Number(std::numeric_limits<int64_t>::min()), "-9,223,372,036,854,775,808");
    // The expected digits are 8796093 times 2^20, which is the quotient as single precision holds
    // it. Computing it with more precision changes this text.
    EXPECT_EQ(Loc::Short(std::numeric_limits<int64_t>::max()), "9223372013568M");
}

// ICU's data for Spanish leaves four-digit numbers ungrouped by default, so 9999 would come out as
// "9999" unless grouping is asked for.
TEST_F(LocTest, SpanishGroupsFourDigitNumbersToo) {
    UseTable(TenLanguages);
    Loc::SetLanguage("es", false);
    EXPECT_EQ(Loc::Number(9999), "9.999");
    EXPECT_EQ(Loc::Number(10000), "10.000");
}

TEST_F(LocTest, UnknownLanguageFormatsAsAmericanEnglish) {
    EXPECT_EQ(Loc::MakeCulture("xx").Tag(), "en-US");
    EXPECT_EQ(Loc::MakeCulture("").Tag(), "en-US");
}

struct UpperCase {
    const char* tag;
    const char* text;
    const char* upper;
};

// Needs no LocTest, because Culture works without a table or a language.
class UpperCasing : public testing::TestWithParam<UpperCase> {};

TEST_P(UpperCasing, FollowsTheCulture) {
    EXPECT_EQ(Culture::Make(GetParam().tag).ToUpper(GetParam().text), GetParam().upper);
}

// The same text gives "İSTANBUL" in Turkish and "ISTANBUL" in English. "straße" grows from six
// letters to seven, so a conversion that maps one character to one character fails here.
INSTANTIATE_TEST_SUITE_P(Cases, UpperCasing,
                         testing::Values(UpperCase{"tr-TR", "istanbul ılık", "İSTANBUL ILIK"},
                                         UpperCase{"en-US", "istanbul ılık", "ISTANBUL ILIK"},
                                         UpperCase{"de-DE", "straße", "STRASSE"},
                                         UpperCase{"ru-RU", "ёлка", "ЁЛКА"},
                                         UpperCase{"fr-FR", "été", "ÉTÉ"}));

TEST(NeutralCulture, BadTagsGiveTheNeutralCulture) {
    for (const char* tag : {"", "not a tag!", "12-34-56"}) {
        const Culture culture = Culture::Make(tag);
        EXPECT_TRUE(culture.IsNeutral()) << tag;
        EXPECT_EQ(culture.Grouped(-1234567), "-1,234,567") << tag;
        EXPECT_EQ(culture.ToUpper("abc"), "ABC") << tag;
    }
}

// The neutral culture rounds by hand; it must agree with ICU's en-US, which shares its symbols.
TEST(NeutralCulture, RoundsLikeIcu) {
    const Culture neutral = Culture::Neutral();
    const Culture english = Culture::Make("en-US");
    // If "en-US" gave the neutral culture, the loop would compare it with itself and prove
    // nothing.
    ASSERT_FALSE(english.IsNeutral());
    // Decimals travel as text, so a tie such as 12.25 stays exact. Other values carry into a new
    // digit (999.5 at no decimals), round a negative number to zero (-0.04) or start with spare
    // zeros.
    for (const char* decimal : {"12.345", "12.35", "12.25", "0.9995", "9.96", "99.95", "-0.04", "-2.5", "7", "0.05",
                                "999.5", "1000", "00012.30"}) {
        for (int fraction : {0, 1, 2}) {
            EXPECT_EQ(neutral.Decimal(decimal, fraction), english.Decimal(decimal, fraction))
                << decimal << " with " << fraction;
        }
    }
    EXPECT_EQ(neutral.Grouped(1234567), english.Grouped(1234567));
}

// "1,5" is refused in German too: the input takes a point whatever separator the culture writes.
TEST(NeutralCulture, TextThatIsNoDecimalIsReturnedUnchanged) {
    for (const char* text : {"", "abc", "1e5", "1.", ".5", "--1", "1,5"}) {
        EXPECT_EQ(Culture::Neutral().Decimal(text, 1), text);
        EXPECT_EQ(Culture::Make("de-DE").Decimal(text, 1), text);
    }
}

}  // namespace
}  // namespace Rimefold
