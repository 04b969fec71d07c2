/*
 * Checks the text form of the preferences: a table written and read back is unchanged, and a
 * damaged text gives up as few members as possible. Reading returns the values it could keep, the
 * number of damaged members and any repeated keys. The name rule that tells the store's temporary
 * files from its other files is checked here too.
 */
#include "platform/prefs_text.h"

#include <gtest/gtest.h>

#include "platform/atomic_file.h"

namespace Rimefold {
namespace {

TEST(PrefsTextTest, AWrittenTableReadsBackWhole) {
    // The quote, line break and backslash need escaping, and an empty value must not be taken for
    // a missing one.
    const PrefsValues values{{"a", "1"}, {"quote\"d", "line\nbreak \\ ünï"}, {"empty", ""}};
    const PrefsText read = ReadPrefsText(WritePrefsText(values));
    EXPECT_EQ(read.values, values);
    EXPECT_FALSE(read.damaged);
    EXPECT_EQ(read.damagedMembers, 0);
}

// After damage, reading picks up again at the next member it can make out. With the comma lost,
// "a" is followed by # and is dropped, while "b" is kept, which makes one damaged member. Lost
// outer braces cost no member. Bad UTF-8 and control characters count as damage, yet their values
// are kept as they are.
TEST(PrefsTextTest, DamageCostsOnlyTheMembersItFallsIn) {
    const struct {
        const char* what;
        const char* text;
        PrefsValues kept;
        int damagedMembers;
    } cases[] = {
        {"opening brace lost", R"(z"a":"1","b":"2"})", {{"a", "1"}, {"b", "2"}}, 0},
        {"closing brace lost", R"({"a":"1","b":"2")", {{"a", "1"}, {"b", "2"}}, 0},
        {"colon lost", R"({"a";"1","b":"2","c":"3"})", {{"b", "2"}, {"c", "3"}}, 1},
        {"key quote lost", R"({"a":"1",#b":"2","c":"3"})", {{"a", "1"}, {"c", "3"}}, 1},
        {"value cut short by a quote", R"({"a":"1","b":"2"2","c":"3"})", {{"a", "1"}, {"c", "3"}}, 1},
        {"comma lost", R"({"a":"1"#"b":"2"})", {{"b", "2"}}, 1},
        {"two damaged stretches", R"({"a":"1"#"b":"2","c";"3","d":"4"})", {{"b", "2"}, {"d", "4"}}, 2},
        {"cut off in a value", R"({"a":"1","b":"22)", {{"a", "1"}}, 1},
        {"invalid UTF-8 in a value, kept as it lies",
         "{\"a\":\"1\",\"b\":\"x\xffy\",\"c\":\"3\"}",
         {{"a", "1"}, {"b", "x\xffy"}, {"c", "3"}},
         1},
        {"a control character in a value", "{\"a\":\"1\x01\",\"c\":\"3\"}", {{"a", "1\x01"}, {"c", "3"}}, 1},
        {"a value that is not text", R"({"a":1,"b":"2"})", {{"b", "2"}}, 1},
        {"not an object", R"(["a","1"])", {}, 1},
        {"empty", "", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PrefsText read = ReadPrefsText(c.text);
        EXPECT_EQ(read.values, c.kept);
        EXPECT_EQ(read.damagedMembers, c.damagedMembers);
    }
}

TEST(PrefsTextTest, AKeyHeldTwiceIsDamageAndEveryCopyIsKept) {
    const PrefsText read = ReadPrefsText(R"({"a":"first","b":"2","a":"second"})");
    EXPECT_TRUE(read.damaged);
    // The first copy stays in the table and later ones go to the repeated list, so neither is
    // lost.
    EXPECT_EQ(read.values.at("a"), "first");
    EXPECT_EQ(read.values.at("b"), "2");
    EXPECT_EQ(read.repeated, (std::vector<std::pair<std::string, std::string>>{{"a", "second"}}));
    EXPECT_FALSE(ReadPrefsText(R"({"a":"1","c":{"a":"1"}})").damaged) << "a nested key is not a repeat";
}

TEST(PrefsTextTest, OnlyTheStoresOwnTemporaryNamesCountAsLeftovers) {
    const struct {
        const char* name;
        bool temporary;
    } cases[] = {
        {"prefs.json.tmp", true},   {"prefs.json.1.tmp", true},     {"prefs.json.42.tmp", true},
        {"prefs.json", false},      {"prefs.json.previous", false}, {"prefs.json.x.tmp", false},
        {"prefs.json..tmp", false}, {"other.json.1.tmp", false},    {"prefs.json.unreadable-1", false},
    };
    // Between the name and .tmp there may be nothing or a number. The x and the empty number are
    // refused, as are the previous generation and files set aside.
    for (const auto& c : cases) EXPECT_EQ(IsTemporaryFileOf("prefs.json", c.name), c.temporary) << c.name;
}

}  // namespace
}  // namespace Rimefold
