/*
 * Checks how a command line becomes a ProgramOptions value or a refusal with a message. The tests
 * go through one wrapper around the parser, then read the fields of the result or the error text
 * it left. A table pairs bad command lines with a fragment their message must contain, and the
 * last test looks for option names in the usage text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/rimefold/program_options.h"

namespace Rimefold {
namespace {

// A test that only cares about the result leaves errorOut null; the parser still gets a real
// string to write into. An error is copied out whether or not the parse succeeded.
std::optional<ProgramOptions> Parse(const std::vector<std::string_view>& args, std::string* errorOut = nullptr) {
    std::string error;
    auto o = ParseProgramOptions(args, error);
    if (errorOut) *errorOut = error;
    return o;
}

TEST(ProgramOptionsTest, DefaultsOpenAWindowOf540By960) {
    const auto o = Parse({});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->windowWidth, 540);
    EXPECT_EQ(o->windowHeight, 960);
    EXPECT_FALSE(o->Headless());
}

TEST(ProgramOptionsTest, EveryOptionIsRead) {
    // Uses both spellings, a value as the next argument and one joined with '='. The safe area is
    // given as left, top, right, bottom, so 0,88,0,34 puts 88 in safeTop and 34 in safeBottom.
    const auto o = Parse({"--data-dir", "/tmp/save", "--resources=/opt/res", "--window", "1080x1920", "--safe-area",
                          "0,88,0,34", "--screenshot", "shot.png", "--after", "2.5"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->dataDir, "/tmp/save");
    EXPECT_EQ(o->resourcesDir, "/opt/res");
    EXPECT_EQ(o->windowWidth, 1080);
    EXPECT_EQ(o->windowHeight, 1920);
    EXPECT_EQ(o->safeTop, 88);
    EXPECT_EQ(o->safeBottom, 34);
    EXPECT_EQ(o->screenshotPath, "shot.png");
    EXPECT_FLOAT_EQ(o->afterSeconds, 2.5f);
    EXPECT_TRUE(o->Headless());

    // A frame count alone is enough to run without a window; no screenshot path is given here.
    const auto soak = Parse({"--frames", "600"});
    ASSERT_TRUE(soak);
    EXPECT_EQ(soak->frames, 600);
    EXPECT_TRUE(soak->Headless());
    EXPECT_TRUE(Parse({"--engine-demo"})->engineDemo);
    EXPECT_TRUE(Parse({})->frameLog.empty());  // off unless asked for
    EXPECT_EQ(Parse({"--frame-log", "frames.tsv"})->frameLog, "frames.tsv");
    EXPECT_TRUE(Parse({"--help"})->help);
    EXPECT_TRUE(Parse({"--version"})->version);
}

TEST(ProgramOptionsTest, WrongArgumentsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string_view> args;
        const char* mentions;
    };
    // Each message is matched by a fragment, so the words around it may change freely. With the
    // default width of 540, side insets of 300 and 300 add up to 600 and leave no room. In the
    // --data-dir case, the option that follows must not be swallowed as its value.
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"--window"}, "--window needs a value"},
        {{"--window", "540"}, "WIDTHxHEIGHT"},
        {{"--window", "0x960"}, "WIDTHxHEIGHT"},
        {{"--window", "540x960x2"}, "WIDTHxHEIGHT"},
        {{"--window", "99999x960"}, "WIDTHxHEIGHT"},
        {{"--safe-area", "1,2,3"}, "LEFT,TOP,RIGHT,BOTTOM"},
        {{"--safe-area", "0,-4,0,0"}, "LEFT,TOP,RIGHT,BOTTOM"},
        {{"--safe-area", "300,0,300,0"}, "no room"},
        {{"--screenshot", "a.png", "--after", "soon"}, "--after expects seconds"},
        {{"--screenshot", "a.png", "--after", "-1"}, "--after expects seconds"},
        {{"--after", "1"}, "--after only goes with --screenshot"},
        {{"--frames", "0"}, "positive whole number"},
        {{"--frames", "12abc"}, "positive whole number"},
        {{"--frames", "10", "--screenshot", "a.png"}, "cannot be used together"},
        {{"--data-dir", "--window", "540x960"}, "--data-dir needs a value"},
        {{"--resources="}, "non-empty"},
        {{"--frame-log"}, "--frame-log needs a value"},
        {{"--help=yes"}, "takes no value"},
        {{"--level", "3", "--level=4"}, "--level is given more than once"},
        {{"--autoplay", "--autoplay"}, "--autoplay is given more than once"},
    };
    for (const Case& c : cases) {
        std::string error;
        SCOPED_TRACE(c.mentions);
        EXPECT_FALSE(Parse(c.args, &error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(ProgramOptionsTest, UsageListsEveryOption) {
    const std::string usage = ProgramUsage();
    // This list is written by hand: a new option is only checked in the usage text once its name
    // is added here.
    for (const char* option : {"--data-dir", "--resources", "--window", "--safe-area", "--screenshot", "--after",
                               "--frames", "--frame-log", "--engine-demo", "--help", "--version"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace Rimefold
