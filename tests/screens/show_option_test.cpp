/*
 * Parses --show with each name in ShowNames and expects that name back in the options. An unknown
 * name yields no options and is quoted in the error, a missing value is refused, and no arguments
 * leave show empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/rimefold/program_options.h"

namespace Rimefold {
namespace {

TEST(ShowOptionTest, AcceptsEveryPreviewNameAndRejectsOthers) {
    std::string error;
    for (const std::string_view name : ShowNames) {
        const auto options = ParseProgramOptions({"--show", name}, error);
        ASSERT_TRUE(options.has_value()) << name << ": " << error;
        EXPECT_EQ(options->show, name);
    }
    EXPECT_FALSE(ParseProgramOptions({"--show", "boutique"}, error).has_value());
    EXPECT_NE(error.find("boutique"), std::string::npos);
    EXPECT_FALSE(ParseProgramOptions({"--show"}, error).has_value());
    EXPECT_TRUE(ParseProgramOptions({}, error)->show.empty());
}

}  // namespace
}  // namespace Rimefold
