/*
 * Compares the project's own float formatting with fixed examples and with std::to_chars, whose
 * shortest form reads back as the same float. Hand-picked values cover the edges, random bit
 * patterns cover the whole range of exponents, and a sweep covers numbers of the size the game
 * shows.
 */
#include "platform/float_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace Rimefold {
namespace {

// With no precision given, to_chars writes the fewest digits that still identify the float. It
// adds no terminating zero, so the string ends at result.ptr.
std::string LibraryShortest(float value, std::chars_format format = std::chars_format::fixed) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    return std::string(buffer, result.ptr);
}

TEST(FloatText, WritesTheShortestPlainDecimal) {
    // Negative zero keeps its sign, and large whole numbers are written with their exact digits:
    // the greatest float takes 39 of them, not a rounded start padded with zeros.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.0f, "1"},
        {-2.5f, "-2.5"},
        {0.1f, "0.1"},
        {0.55f, "0.55"},
        {10.15f, "10.15"},
        {1.0f / 3.0f, "0.33333334"},
        {1.5e-7f, "0.00000015"},
        {1e10f, "10000000000"},
        {16777216.0f, "16777216"},
        {164697063424.0f, "164697063424"},
        {123456.79f, "123456.79"},
        {std::numeric_limits<float>::max(), "340282346638528859811704183484516925440"},
        {std::numeric_limits<float>::denorm_min(),
         "0.000000000000000000000000000000000000000000001"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShortestDecimal(c.value), c.text) << c.text;
}

TEST(FloatText, WritesTheShortestExponentForm) {
    EXPECT_EQ(ShortestScientific(10.15f), "1.015e+01");
    EXPECT_EQ(ShortestScientific(0.55f), "5.5e-01");
    // The same float is 164697063424 in plain form, but eight digits are enough to identify it
    // here.
    EXPECT_EQ(ShortestScientific(164697063424.0f), "1.6469706e+11");
    EXPECT_EQ(ShortestScientific(0.0f), "0e+00");
}

TEST(FloatText, NonFiniteValuesAreNamed) {
    EXPECT_EQ(ShortestDecimal(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(ShortestDecimal(-std::numeric_limits<float>::infinity()), "-inf");
    EXPECT_EQ(ShortestDecimal(std::numeric_limits<float>::quiet_NaN()), "nan");
}

// The standard library's shortest form, where the toolchain has it, is the reference.
TEST(FloatText, AgreesWithTheStandardLibraryOnRandomFloats) {
    // The fixed seed gives the same sequence on every run, so a failure can be repeated.
    std::mt19937 random(20261224);
    int compared = 0;
    while (compared < 50000) {
        const float value = std::bit_cast<float>(static_cast<uint32_t>(random()));
        // Random bits also form infinities and NaNs. They are skipped without counting, so 50000
        // finite values are still compared.
        if (!std::isfinite(value)) continue;
        // ASSERT stops at the first mismatch, and the raw bits in the message identify the float
        // exactly.
        ASSERT_EQ(ShortestDecimal(value), LibraryShortest(value)) << std::bit_cast<uint32_t>(value);
        ASSERT_EQ(ShortestScientific(value), LibraryShortest(value, std::chars_format::scientific))
            << std::bit_cast<uint32_t>(value);
        ++compared;
    }
}

TEST(FloatText, AgreesWithTheStandardLibraryOnGameSizedNumbers) {
    // Scores and coins shown in thousands and millions, as the short number format makes them.
    for (int64_t n = 0; n < 2000000; n += 37) {
        // The step of 37 shares no factor with 1000, so every three-digit ending turns up, from
        // 0.037 for n = 37 to 1999.998 for the last n.
        const float thousands = static_cast<float>(n) / 1000.0f;
        ASSERT_EQ(ShortestDecimal(thousands), LibraryShortest(thousands)) << n;
    }
}

}  // namespace
}  // namespace Rimefold
