/*
 * Feeds small CSV texts to Loc and checks what comes back through its lookups, its change event
 * and the captured log. Loc is shared static state: a test first sets a table source, the first
 * use loads it, and later calls read the loaded table until the source is replaced. Tests on
 * LocTable share one table full of odd rows, while those on LocTest bring their own, often
 * damaged, table. The log checks compare whole messages in places, so rewording a message in the
 * loader breaks them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "loc/loc.h"
#include "loc_fixture.h"

namespace Rimefold {
namespace {

// The header has spaces around its codes. "two_lines" holds a backslash and an n that the loader
// turns into a line break, while "multi" holds a real line break inside quotes. "short" ends after
// its first text, and "empty_en" has a text in the German column alone.
constexpr const char* Table =
    "key, en , de ,tr\n"
    "play,Play,Spielen,Oyna\n"
    "two_lines,One\\nTwo,Eins\\nZwei,Bir\\nİki\n"
    "quoted,\"Say \"\"hi\"\", friend\",,\n"
    "multi,\"first\nsecond\",x,y\n"
    "# comment,ignored,ignored,ignored\n"
    " #spaced , kept ,x,y\n"
    "   ,blank key,x,y\n"
    "\n"
    "short,Only English\n"
    "dup,first,erst,ilk\n"
    "dup,second,zweit,ikinci\n"
    "level_n,Level {0},Level {0},Seviye {0}\n"
    "broken,Needs {1},Braucht {1},Gerek {1}\n"
    "empty_en,,Nur Deutsch,\n";

class LocTable : public LocTest {
protected:
    // The base class goes first so that the log is already captured when the table gets loaded.
    void SetUp() override {
        LocTest::SetUp();
        UseTable(Table);
    }
};

TEST_F(LocTable, HeaderGivesTrimmedCodesInColumnOrder) {
    Loc::Load();
    EXPECT_EQ(Loc::Codes(), (std::vector<std::string>{"en", "de", "tr"}));
    EXPECT_EQ(Loc::Language(), "en");
}

TEST_F(LocTable, CellsFollowTheLoadingRules) {
    Loc::SetLanguage("de", false);
    EXPECT_EQ(Loc::Get("play"), "Spielen");
    EXPECT_EQ(Loc::Get("two_lines"), "Eins\nZwei");
    EXPECT_EQ(Loc::Get("multi"), "x");
    Loc::SetLanguage("en", false);
    EXPECT_EQ(Loc::Get("quoted"), "Say \"hi\", friend");
    EXPECT_EQ(Loc::Get("multi"), "first\nsecond");
    EXPECT_EQ(Loc::Get("dup"), "second") << "a later row with the same key wins";
    EXPECT_EQ(Loc::Get("#spaced"), " kept ") << "a key with a space before # is no comment; texts are not trimmed";
    EXPECT_EQ(Loc::Get("# comment"), "# comment") << "comment rows are skipped";
}

// "short" has no Turkish cell and "quoted" has an empty one, and both show English. "empty_en" is
// empty in Turkish and in English, so the result is an empty text and not the key.
TEST_F(LocTable, EmptyOrMissingCellsFallBackToTheFirstColumn) {
    Loc::SetLanguage("tr", false);
    EXPECT_EQ(Loc::Get("short"), "Only English");
    EXPECT_EQ(Loc::Get("quoted"), "Say \"hi\", friend");
    EXPECT_EQ(Loc::Get("empty_en"), "") << "the first column may itself be empty";
    Loc::SetLanguage("de", false);
    EXPECT_EQ(Loc::Get("empty_en"), "Nur Deutsch");
}

// A key that is not in the table comes back as its own text, without an error in the log.
TEST_F(LocTable, MissingAndEmptyKeys) {
    EXPECT_EQ(Loc::Get(""), "");
    EXPECT_EQ(Loc::Get("no_such_key"), "no_such_key");
    EXPECT_EQ(Loc::Get("PLAY"), "PLAY") << "keys compare exactly";
    EXPECT_TRUE(errors.empty());
}

TEST_F(LocTable, FormatFillsOrShowsTheRawText) {
    Loc::SetLanguage("tr", false);
    EXPECT_EQ(Loc::Format("level_n", 12), "Seviye 12");
    // One argument fills {0} alone, so {1} has no value and the text is shown unformatted.
    EXPECT_EQ(Loc::Format("broken", 1), "Gerek {1}");
    EXPECT_EQ(Loc::Format("no_such_key", 1), "no_such_key");
    EXPECT_EQ(Loc::Format("play"), "Oyna");
}

TEST_F(LocTable, UnknownCodeSelectsTheFirstColumn) {
    Loc::SetLanguage("tr", false);
    Loc::SetLanguage("xx", false);
    // The fallback is the first column, not the Turkish that was selected before.
    EXPECT_EQ(Loc::Language(), "en");
    EXPECT_EQ(Loc::Get("play"), "Play");
    Loc::SetLanguage("DE", false);
    EXPECT_EQ(Loc::Language(), "en") << "codes compare exactly";
}

TEST_F(LocTable, ChangedIsRaisedOnlyWhenAskedFor) {
    int raised = 0;
    const Subscription subscription = Loc::Changed.Subscribe([&] { ++raised; });
    Loc::SetLanguage("de", false);
    EXPECT_EQ(raised, 0);
    // German is already selected here, so asking for the event raises it even when the language
    // stays the same.
    Loc::SetLanguage("de", true);
    EXPECT_EQ(raised, 1);
}

// From "de" the columns run on to "tr" and then wrap round to "en". The handler reads a text
// itself, which proves that the new language is in place before subscribers are called.
TEST_F(LocTable, NextLanguageCyclesTheColumnsAndNotifies) {
    std::string seenInHandler;
    const Subscription subscription = Loc::Changed.Subscribe([&] { seenInHandler = Loc::Get("play"); });
    Loc::SetLanguage("de", false);
    EXPECT_EQ(Loc::NextLanguage(), "tr");
    EXPECT_EQ(seenInHandler, "Oyna") << "subscribers redraw before the change returns";
    EXPECT_EQ(Loc::NextLanguage(), "en");
    EXPECT_EQ(seenInHandler, "Play");
}

TEST_F(LocTable, LanguageChangeRebuildsTheCulture) {
    Loc::SetLanguage("en", false);
    EXPECT_EQ(Loc::Number(1234567), "1,234,567");
    Loc::SetLanguage("de", false);
    EXPECT_EQ(Loc::Culture().Tag(), "de-DE");
    EXPECT_EQ(Loc::Number(1234567), "1.234.567");
}

// Five calls need the table, yet one error is logged: a failed load is remembered and not tried
// again for the same source. With no columns, the language stays "en".
TEST_F(LocTest, MissingTableLogsOnceAndShowsKeys) {
    Loc::SetTableSource([] { return std::optional<std::string>(); });
    EXPECT_EQ(Loc::Get("play"), "play");
    EXPECT_EQ(Loc::Format("level_n", 3), "level_n");
    Loc::SetLanguage("de", false);
    EXPECT_EQ(Loc::Language(), "en");
    EXPECT_EQ(Loc::NextLanguage(), "en");
    EXPECT_EQ(errors, (std::vector<std::string>{"[Loc] Resources/Localization/strings.csv is missing"}));
}

TEST_F(LocTest, MissingFileInTheResourceFolderCountsAsMissing) {
    Loc::SetTableSource(TableFromResources("/nonexistent/rimefold"));
    EXPECT_EQ(Loc::Get("play"), "play");
    EXPECT_EQ(errors, (std::vector<std::string>{"[Loc] Resources/Localization/strings.csv is missing"}));
}

TEST_F(LocTest, EmptyTableKeepsEnglishAndShowsKeys) {
    UseTable("");
    EXPECT_EQ(Loc::Get("play"), "play");
    EXPECT_EQ(Loc::Language(), "en");
}

TEST_F(LocTest, HeaderWithoutLanguagesIsRefusedNotCrashed) {
    UseTable("key\nplay,Play\n");
    EXPECT_EQ(Loc::Get("play"), "play");
    // There is no column to move on to, so the language stays "en".
    EXPECT_EQ(Loc::NextLanguage(), "en");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("names no language"), std::string::npos);
}

TEST_F(LocTest, DamagedTablesSayWhatIsWrongInOneLine) {
    const struct {
        const char* what;
        const char* csv;
        const char* line;
    } cases[] = {
        {"empty", "", "[Loc] Resources/Localization/strings.csv is empty; showing keys"},
        {"a header and nothing else", "key,en,nl,fr,de,id,it,pt,ru,es,tr\n",
         "[Loc] Resources/Localization/strings.csv holds no texts; showing keys"},
        {"languages missing", "key,en,de\nplay,Play,Spielen\n",
         "[Loc] Resources/Localization/strings.csv has no column for nl, fr, id, it, pt, ru, es, tr; their players "
         "read en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The logs are emptied for each case, so that a line from the case before cannot count.
        errors.clear();
        warnings.clear();
        UseTable(c.csv);
        Loc::Load();
        // Errors and warnings are joined because the cases fix the wording and the number of
        // lines, not the level.
        std::vector<std::string> lines = errors;
        lines.insert(lines.end(), warnings.begin(), warnings.end());
        EXPECT_EQ(lines, std::vector<std::string>{c.line});
    }
}

TEST_F(LocTest, AnUnknownLanguageIsReportedAndShowsTheFirstColumn) {
    // The header names all ten languages, which keeps the warning about absent columns out of the
    // exact comparison below.
    UseTable("key,en,nl,fr,de,id,it,pt,ru,es,tr\nplay,Play,Spelen,,,,,,,,\n");
    Loc::SetLanguage("xx", false);
    EXPECT_EQ(Loc::Get("play"), "Play");
    EXPECT_EQ(warnings, std::vector<std::string>{"[Loc] No texts in \"xx\"; showing \"en\""});
}

// The open quote takes in everything up to the end of the text, so "later" becomes part of the
// cell and is no key of its own.
TEST_F(LocTest, UnclosedQuoteWarnsAndKeepsTheRowsBeforeIt) {
    UseTable("key,en\nplay,Play\nbad,\"open\nlater,Lost\n");
    EXPECT_EQ(Loc::Get("play"), "Play");
    EXPECT_EQ(Loc::Get("later"), "later");
    // The other warning names the languages this small table lacks.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("[Loc]"), std::string::npos);
    EXPECT_NE(warnings[0].find("quoted cell"), std::string::npos);
}

TEST_F(LocTest, TableLoadsOncePerSource) {
    int reads = 0;
    // The source holds a reference to a local variable. That works because TearDown replaces the
    // source before anything else can load from it.
    Loc::SetTableSource([&] {
        ++reads;
        return std::optional<std::string>("key,en\nplay,Play\n");
    });
    Loc::Get("play");
    Loc::SetLanguage("en", true);
    Loc::Get("other");
    EXPECT_EQ(reads, 1);
}

}  // namespace
}  // namespace Rimefold
