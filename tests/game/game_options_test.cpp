/*
 * Checks how ParseProgramOptions reads the level and autoplay options: accepted arguments come
 * back as a filled optional, refused ones as an empty optional with the reason in the error
 * string.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/rimefold/program_options.h"

namespace Rimefold {
namespace {

TEST(GameOptionsTest, LevelAndAutoplayAreRead) {
    std::string error;
    const auto level = ParseProgramOptions({"--level", "12"}, error);
    ASSERT_TRUE(level.has_value()) << error;
    EXPECT_EQ(level->level, 12);
    EXPECT_FALSE(level->autoplay);
    // The value is joined with an equals sign here and is a separate argument in the level case
    // above, so both spellings are covered.
    const auto soak = ParseProgramOptions({"--autoplay", "--frames=36000"}, error);
    ASSERT_TRUE(soak.has_value()) << error;
    EXPECT_TRUE(soak->autoplay);
    EXPECT_TRUE(soak->Headless());
    EXPECT_NE(ProgramUsage().find("--level N"), std::string::npos);
    EXPECT_NE(ProgramUsage().find("--autoplay"), std::string::npos);
}

TEST(GameOptionsTest, WrongGameOptionsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string_view> args;
        std::string_view message;
    };
    const Case cases[] = {
        {{"--level", "0"}, "--level expects a level number from 1, got \"0\""},
        {{"--level", "x3"}, "--level expects a level number from 1, got \"x3\""},
        {{"--level"}, "--level needs a value"},
        {{"--autoplay=yes"}, "--autoplay takes no value"},
        {{"--autoplay", "--level", "2"}, "--autoplay plays Classic games and cannot open a --level"},
    };
    // Each case gets its own error string, so a message left by one case cannot satisfy the next.
    // The match is exact and includes the quoted input.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseProgramOptions(c.args, error).has_value());
        EXPECT_EQ(error, c.message);
    }
}

}  // namespace
}  // namespace Rimefold
