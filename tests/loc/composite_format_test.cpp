/*
 * Checks filling numbered placeholders in a text pattern. One parameterised test runs every row of
 * the case table and compares the whole result, so a row expects either the exact text or a
 * refusal.
 */
#include "loc/composite_format.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Rimefold {
namespace {

struct FormatCase {
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    std::string pattern;
    std::vector<FormatArg> args;
    // Empty when the pattern must be refused; an empty string would be a valid result instead.
    std::optional<std::string> expected;
};

class Composite : public testing::TestWithParam<FormatCase> {};

TEST_P(Composite, FillsOrRefuses) {
    EXPECT_EQ(CompositeFormat(GetParam().pattern, GetParam().args), GetParam().expected);
}

// A positive alignment pads on the left, a negative one on the right. "çö" is two letters but four
// bytes, so width 4 still adds two spaces. Zero padding counts digits without the sign, hence
// -007. In {{{0}}} the outer pairs become single braces around the value.
INSTANTIATE_TEST_SUITE_P(
    Cases, Composite,
    testing::Values(
        FormatCase{"NoPlaceholders", "Play", {}, "Play"},
        FormatCase{"NumbersArePlainDigits", "Level {0}", {1234567}, "Level 1234567"},
        FormatCase{"Negative", "{0}", {-5}, "-5"},
        FormatCase{"ArgumentsInAnyOrder", "{1} to {0}", {20, 1}, "1 to 20"},
        FormatCase{"SameArgumentTwice", "{0}/{0}", {3}, "3/3"},
        FormatCase{"TextArgument", "Best: {0}", {"1,234"}, "Best: 1,234"},
        FormatCase{"ZeroPadding", "{0:00}:{1:00}:{2:00}", {7, 5, 9}, "07:05:09"},
        FormatCase{"PaddingNeverCuts", "{0:00}", {123}, "123"},
        FormatCase{"DecimalFormat", "{0:D3}", {-7}, "-007"},
        FormatCase{"Alignment", "[{0,3}][{1,-3}]", {5, 6}, "[  5][6  ]"},
        FormatCase{"AlignmentCountsLettersNotBytes", "[{0,4}]", {"çö"}, "[  çö]"},
        FormatCase{"DoubledBracesAreLiteral", "{{{0}}}", {1}, "{1}"},
        FormatCase{"IndexBeyondArguments", "{0} and {1}", {1}, std::nullopt},
        FormatCase{"UnclosedBrace", "Level {0", {1}, std::nullopt},
        FormatCase{"LoneClosingBrace", "Level }", {1}, std::nullopt},
        FormatCase{"EmptyBraces", "Level {}", {1}, std::nullopt},
        FormatCase{"NotAnIndex", "Level {x}", {1}, std::nullopt},
        FormatCase{"FormatANumberCannotTake", "{0:N2}", {1}, std::nullopt},
        FormatCase{"TextIgnoresItsFormat", "{0:00}", {"ab"}, "ab"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Rimefold
