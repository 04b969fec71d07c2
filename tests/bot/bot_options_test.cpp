/*
 * Feeds argument lists to ParseBotOptions and checks either the options it returns or the error
 * text. A result with options means the line was accepted; otherwise error says what was wrong.
 * The first word picks the command, and the command decides which options may follow, so one
 * option can be valid for level and refused for classic. Help and version stand outside that rule
 * and work without a command.
 */
#include "app/bot/bot_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace Rimefold::BotApp {
namespace {

ParsedOptions Parse(std::vector<std::string_view> args) { return ParseBotOptions(args); }

TEST(BotOptions, ReadsAClassicRun) {
    // The seed is the largest 64-bit unsigned value, which a parse through a signed type or a
    // double would spoil. A --max-moves of 0 is accepted, whereas --games starts at 1.
    const ParsedOptions parsed = Parse({"classic", "--games", "10", "--seed", "18446744073709551615", "--skill",
                                        "0.25", "--max-moves", "0"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->command, Command::Classic);
    EXPECT_EQ(parsed.options->games, 10);
    EXPECT_EQ(parsed.options->seed, 18446744073709551615u);
    EXPECT_DOUBLE_EQ(parsed.options->skill, 0.25);
    EXPECT_EQ(parsed.options->maxMoves, 0);

    const ParsedOptions defaults = Parse({"classic"});
    ASSERT_TRUE(defaults.options);
    // Leaving out --games, --seed and --skill gives one game with seed 1 at full skill.
    EXPECT_EQ(defaults.options->games, 1);
    EXPECT_EQ(defaults.options->seed, 1u);
    EXPECT_DOUBLE_EQ(defaults.options->skill, 1.0);
}

TEST(BotOptions, ReadsEveryLevelField) {
    const ParsedOptions parsed =
        Parse({"level", "--layout", "abc", "--target-score", "500", "--gems", "2,0,1", "--break-ice", "--moves", "25",
               "--dealer", "tough", "--gem-chance", "0.2", "--par", "18", "--level-file", "x.json"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    // Refers into parsed, which therefore has to stay alive for the checks below.
    const LevelOverrides& level = parsed.options->level;
    EXPECT_EQ(level.layout, "abc");
    EXPECT_EQ(level.targetScore, 500);
    // The three counts keep their order and their zeros, so 2,0,1 must not shrink to two entries.
    EXPECT_EQ(level.gems, (std::vector<int32_t>{2, 0, 1}));
    EXPECT_EQ(level.breakIce, true);
    EXPECT_EQ(level.moves, 25);
    EXPECT_EQ(level.dealer, Core::DealerSettings::Tough());
    // Dereferenced because the float comparison needs a plain number, not an optional.
    EXPECT_FLOAT_EQ(*level.gemChance, 0.2f);
    EXPECT_EQ(level.par, 18);
    EXPECT_EQ(parsed.options->levelFile, "x.json");
}

TEST(BotOptions, HelpAndVersionNeedNoCommand) {
    EXPECT_EQ(Parse({"--help"}).options->command, Command::Help);
    EXPECT_EQ(Parse({"--version"}).options->command, Command::Version);
    // Help replaces a command that was already read, even when the rest of the line is a valid
    // run.
    EXPECT_EQ(Parse({"classic", "--games", "3", "--help"}).options->command, Command::Help);
}

TEST(BotOptions, WrongArgumentsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string_view> args;
        const char* error;
    };
    // The nan case matters because NaN compares false with both bounds, so a check for below 0 or
    // above 1 would let it through. The cases with 3x and -1 guard against half-read numbers and
    // against a negative seed wrapping round to a huge one. An option placed before its command
    // gets its own message instead of being called unknown.
    const Case cases[] = {
        {{}, "a command is missing"},
        {{"endless"}, "unknown command 'endless'"},
        {{"classic", "--games"}, "--games needs a value"},
        {{"classic", "--games", "0"}, "--games needs a whole number of at least 1, not '0'"},
        {{"classic", "--games", "3x"}, "--games needs a whole number of at least 1, not '3x'"},
        {{"classic", "--seed", "-1"}, "--seed needs a whole number from 0 to 18446744073709551615, not '-1'"},
        {{"classic", "--skill", "1.5"}, "--skill needs a number from 0 to 1, not '1.5'"},
        {{"classic", "--skill", "nan"}, "--skill needs a number from 0 to 1, not 'nan'"},
        {{"classic", "--max-moves", "-3"}, "--max-moves needs a whole number of at least 0, not '-3'"},
        {{"classic", "--fast"}, "unknown option '--fast'"},
        {{"classic", "--layout", "..."}, "the classic command does not take --layout"},
        {{"--games", "3", "classic"}, "--games goes after the classic command"},
        {{"classic", "--break-ice"}, "the classic command does not take --break-ice"},
        {{"level", "--layout", "x", "--break-ice=no"}, "--break-ice takes no value"},
        {{"level"}, "the level command needs --layout TEXT or --level-file FILE"},
        {{"level", "--layout", "x", "--gems", "1,2"}, "--gems needs three gem counts of at least 0, such as 2,0,1, not '1,2'"},
        {{"level", "--layout", "x", "--gems", "1,-2,0"},
         "--gems needs three gem counts of at least 0, such as 2,0,1, not '1,-2,0'"},
        {{"level", "--layout", "x", "--dealer", "hard"}, "--dealer needs gentle, normal or tough, not 'hard'"},
        {{"level", "--layout", "x", "--gem-chance", "2"}, "--gem-chance needs a number from 0 to 1, not '2'"},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = Parse(c.args);
        EXPECT_FALSE(parsed.options.has_value()) << c.error;
        // The whole message is compared, not a part of it, so any change of wording in the parser
        // has to be made in this table too.
        EXPECT_EQ(parsed.error, c.error);
    }
}

}  // namespace
}  // namespace Rimefold::BotApp
