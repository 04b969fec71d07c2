// The command line of rimefold-art-sheet: what it accepts and the message for
// each mistake (main turns a refusal into exit code 2).
#include <gtest/gtest.h>

#include "sheet_options.h"

namespace {

using Rimefold::Art::ParsedOptions;
using Rimefold::Art::ParseSheetOptions;

// "/art" is the default art folder, so a test that passes no --art should find it in artDir.
ParsedOptions Parse(const std::vector<std::string_view>& args) { return ParseSheetOptions(args, "/art"); }

TEST(SheetOptions, ReadsEveryOption) {
    const ParsedOptions parsed = Parse({"--out", "s.png", "--size", "48", "--board", "b.png", "--skin", "moss",
                                        "--backdrop", "polar_night", "--art", "/elsewhere"});
    // An accepted command line has options set; a refused one leaves it empty and explains itself
    // in error. The assertion has to stop the test here because the lines below dereference
    // options.
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->sheetOut, "s.png");
    EXPECT_EQ(parsed.options->boardOut, "b.png");
    EXPECT_EQ(parsed.options->size, 48);
    EXPECT_EQ(parsed.options->skin, "moss");
    EXPECT_EQ(parsed.options->backdrop, "polar_night");
    EXPECT_EQ(parsed.options->artDir, "/elsewhere");
}

TEST(SheetOptions, DefaultsAndHelp) {
    const ParsedOptions board = Parse({"--board", "b.png"});
    ASSERT_TRUE(board.options);
    EXPECT_EQ(board.options->artDir, "/art");
    EXPECT_EQ(board.options->size, 96);
    EXPECT_EQ(board.options->skin, "frost");
    EXPECT_EQ(board.options->backdrop, "glacier");
    // An empty output path means that picture was not asked for; --board alone is enough to be
    // accepted.
    EXPECT_TRUE(board.options->sheetOut.empty());

    // Help wins over its surroundings: no output is named and --bogus is not an option, yet the
    // line is accepted.
    const ParsedOptions help = Parse({"--size", "12", "--help", "--bogus"});
    ASSERT_TRUE(help.options);
    EXPECT_TRUE(help.options->help);
}

TEST(SheetOptions, RefusesMistakesWithAMessageNamingThem) {
    struct Case {
        std::vector<std::string_view> args;
        std::string_view message;
    };
    // The sizes 7 and 1025 try both ends of the range, while 48px and -48 make sure that trailing
    // text or a sign is not skipped to read 48. "Glacier" differs from the default backdrop only
    // in its capital letter, and "../ui" would lead out of a folder if used as a path.
    const Case cases[] = {
        {{}, "nothing to do"},
        {{"--size", "64"}, "nothing to do"},
        {{"--out"}, "--out needs a value"},
        {{"--out", "s.png", "--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--out", "s.png", "--size", "7"}, "not '7'"},
        {{"--out", "s.png", "--size", "1025"}, "not '1025'"},
        {{"--out", "s.png", "--size", "48px"}, "not '48px'"},
        {{"--out", "s.png", "--size", "-48"}, "not '-48'"},
        {{"--board", "b.png", "--skin", "../ui"}, "not '../ui'"},
        {{"--board", "b.png", "--backdrop", "Glacier"}, "not 'Glacier'"},
        {{"--board", "b.png", "--skin", ""}, "--skin needs an id"},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = Parse(c.args);
        EXPECT_FALSE(parsed.options) << c.message;
        // Only a part of the message is compared, so the wording around it can change without
        // touching the table.
        EXPECT_NE(parsed.error.find(c.message), std::string::npos) << parsed.error;
    }
}

}  // namespace
