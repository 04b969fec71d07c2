/*
 * Checks how ParseLabOptions turns a list of command-line words into either a set of options or an
 * error text. The tests go through the Parse helper and read the result the same way: r.options
 * holds a value on success, and is empty beside a filled r.error on refusal. One test reads a full
 * report command, one covers help and version requests, and a table of bad lists covers the
 * refusals.
 */
#include <gtest/gtest.h>

#include <vector>

#include "lab_options.h"

namespace Rimefold {
namespace {

// Lets a test write a plain braced list. The vector ends with the call, but the views in it point
// at string literals, which last for the whole run.
LabOptionsResult Parse(std::vector<std::string_view> args) { return ParseLabOptions(args); }

TEST(LabOptions, ReadsEveryOptionOfReport) {
    const LabOptionsResult r = Parse({"report", "--pack", "p.json", "--runs", "50", "--skill", "0.9",
                                      "--second-skill", "0.25", "--threads", "3", "--csv", "t.csv", "--chart",
                                      "c.svg"});
    // Must be an ASSERT: the lines below dereference r.options, which is empty after a refusal.
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->command, LabCommand::Report);
    EXPECT_EQ(r.options->pack, "p.json");
    EXPECT_EQ(r.options->runs, 50);
    EXPECT_DOUBLE_EQ(r.options->skill, 0.9);
    EXPECT_DOUBLE_EQ(r.options->secondSkill, 0.25);
    EXPECT_EQ(r.options->threads, 3);
    EXPECT_EQ(r.options->csv, "t.csv");
    EXPECT_EQ(r.options->chart, "c.svg");
}

TEST(LabOptions, HelpWinsWhereverItStands) {
    // The first element spells out its type so that the compiler can deduce the element type for
    // the shorter braced lists after it.
    for (const std::vector<std::string_view>& args :
         {std::vector<std::string_view>{"--help"}, {"help"}, {"play", "--runs", "5", "--help"}, {"check", "-h"}}) {
        const LabOptionsResult r = Parse(args);
        ASSERT_TRUE(r.options) << r.error;
        EXPECT_EQ(r.options->command, LabCommand::Help);
    }
    EXPECT_EQ(Parse({"play", "--version"}).options->command, LabCommand::Version);
}

TEST(LabOptions, WrongArgumentsAreRefusedWithAReason) {
    // The "nan" row needs its own care in the parser: NaN compares false with everything, so a
    // check of the form "below 0 or above 1" would let it through.
    const std::vector<std::vector<std::string_view>> cases = {
        {},                         // no command
        {"solve"},                  // unknown command
        {"play", "--runs"},         // missing value
        {"play", "--runs", "0"},    // out of range
        {"play", "--runs", "12x"},  // not a number
        {"play", "--runs", "-3"},
        {"play", "--skill", "1.5"},
        {"play", "--skill", "nan"},
        {"play", "--threads", "0"},
        {"play", "--csv", "t.csv"},  // report-only option
        {"check", "--runs", "10"},   // check plays nothing
        {"play", "extra"},           // stray argument
        {"play", "--pack", ""},
        {"report", "--colour", "red"},
        {"play", "--runs", "5", "--runs", "6"},  // given twice
    };
    for (const auto& args : cases) {
        const LabOptionsResult r = Parse(args);
        EXPECT_FALSE(r.options) << testing::PrintToString(args);
        EXPECT_FALSE(r.error.empty()) << testing::PrintToString(args);
    }
}

}  // namespace
}  // namespace Rimefold
