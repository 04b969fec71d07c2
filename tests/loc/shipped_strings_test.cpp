// Checks over the string table that ships with the game.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "loc/loc.h"
#include "loc_fixture.h"
#include "platform/culture.h"

namespace Rimefold {
namespace {

const std::filesystem::path Resources = RIMEFOLD_RESOURCES_DIR;
// The order matters: Languages[i] is the language of cell i + 1 in each row, after the key. The
// header test checks this order, and other tests index columns by it.
const std::vector<std::string> Languages = {"en", "nl", "fr", "de", "id", "it", "pt", "ru", "es", "tr"};

// A file that cannot be opened reads as an empty string, which SetUp turns into a failure.
std::string ReadShippedTable() {
    std::ifstream in(Resources / "Localization" / "strings.csv", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Takes ASCII digits only. The bytes of UTF-8 letters may be negative as char, which std::isdigit
// does not allow.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The "{0}", "{1}" ... a text uses, plain or as the count of a plural item "{0, plural, ...}".
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> found;
    // Goes on from the brace just found, not from the end of its item, so placeholders nested
    // inside plural forms are found too.
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        size_t end = open + 1;
        while (end < text.size() && IsDigit(text[end])) ++end;
        // Needs at least one digit after the brace, so a form such as "{# moves}" is not taken for
        // a placeholder. "{0, plural, ...}" and "{0}" both end up as "{0}": the text is cut before
        // the comma or the closing brace, and a brace is added back.
        if (end > open + 1 && end < text.size() && (text[end] == '}' || text[end] == ','))
            found.insert(text.substr(open, end - open) + "}");
    }
    return found;
}

// The forms a text's plural items name ("one", "few", "=0" ...).
std::set<std::string> PluralForms(const std::string& text) {
    // Static, so the expression is compiled once and not on each call. Only a form name followed
    // by its opening brace matches, so the same word in running text does not count.
    static const std::regex form(R"((zero|one|two|few|many|other|=[0-9]+) *\{)");
    std::set<std::string> found;
    // Group 1 holds the name without the spaces and brace after it; a default-built iterator marks
    // the end.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), form); it != std::sregex_iterator(); ++it)
        found.insert((*it)[1].str());
    return found;
}

// Lower case letters, digits and underscores, starting with a letter.
bool IsKeyShaped(const std::string& key) {
    // The empty check comes first because key[0] would otherwise be the terminator and not a
    // letter of the key.
    if (key.empty() || key[0] < 'a' || key[0] > 'z') return false;
    for (char c : key) {
        if (!(c >= 'a' && c <= 'z') && !IsDigit(c) && c != '_') return false;
    }
    return true;
}

// Rows the loader keeps: not blank, not a comment.
std::vector<std::vector<std::string>> KeyRows(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::vector<std::string>> keyRows;
    // Row 0 is the header, so it is never returned as a key row.
    for (size_t r = 1; r < rows.size(); ++r) {
        const std::string& key = rows[r][0];
        // A key of spaces and tabs alone counts as blank.
        if (key.find_first_not_of(" \t") == std::string::npos || key.starts_with('#')) continue;
        keyRows.push_back(rows[r]);
    }
    return keyRows;
}

class ShippedStrings : public LocTest {
protected:
    // The base SetUp runs first so that the log is already captured when the table source is set.
    // The tests then have two views of the same shipped table: the raw rows here, and the texts as
    // Loc serves them.
    void SetUp() override {
        LocTest::SetUp();
        text = ReadShippedTable();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely on
        // the table having text.
        ASSERT_FALSE(text.empty()) << "strings.csv is missing or empty";
        rows = Loc::ParseCsv(text);
        Loc::SetTableSource(TableFromResources(Resources));
    }

    std::string text;
    std::vector<std::vector<std::string>> rows;
};

TEST_F(ShippedStrings, HeaderNamesTheTenLanguagesInOrder) {
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(std::vector<std::string>(rows[0].begin() + 1, rows[0].end()), Languages);
}

TEST_F(ShippedStrings, EveryRowHasTenFilledCellsWithTheSamePlaceholders) {
    std::set<std::string> keys;
    for (const std::vector<std::string>& row : KeyRows(rows)) {
        const std::string& key = row[0];
        EXPECT_TRUE(IsKeyShaped(key)) << key;
        // insert reports false in second when the key is already there, which is how a repeated
        // row shows up.
        EXPECT_TRUE(keys.insert(key).second) << "duplicate key " << key;
        // Must stop the test: the loop below uses Languages[i - 1] for every cell, and a row that
        // is too long would index past the list.
        ASSERT_EQ(row.size(), Languages.size() + 1) << key;
        // The first language column, English, is the reference for the others. Sets are compared,
        // so a translation may change the order of the placeholders or repeat one.
        const std::set<std::string> expected = Placeholders(row[1]);
        for (size_t i = 1; i < row.size(); ++i) {
            const std::string& cell = row[i];
            const std::string where = key + " [" + Languages[i - 1] + "]";
            EXPECT_FALSE(cell.empty()) << where;
            // front and back are undefined on an empty string, and the EXPECT above does not stop
            // the test, so emptiness is tested again here.
            EXPECT_FALSE(!cell.empty() && (cell.front() == ' ' || cell.back() == ' ')) << where << ": stray space";
            EXPECT_EQ(Placeholders(cell), expected) << where << ": " << cell;
        }
    }
}

TEST_F(ShippedStrings, EveryTextFormatsInEveryLanguage) {
    for (const std::string& code : Languages) {
        Loc::SetLanguage(code, false);
        // Without this check, a language that was not taken would have its texts tested in another
        // language under the wrong name.
        ASSERT_EQ(Loc::Language(), code);
        for (const std::vector<std::string>& row : KeyRows(rows)) {
            // Three arguments fill "{0}" to "{2}"; a brace left in the result means that something
            // was not filled in. Text arguments take the "other" form of a plural item, so the
            // remaining forms are left to the plural test below.
            const std::string formatted = Loc::Format(row[0], "a", "b", "c");
            EXPECT_EQ(formatted.find_first_of("{}"), std::string::npos) << row[0] << " [" << code << "]";
        }
    }
    // Filled by the log sink of LocTest, so a problem that Loc only logs fails the test as well.
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(warnings.empty());
}

// A text with a count reads right for every number: each plural item names every form
// that the language's rules give a whole number, and every count fills in.
TEST_F(ShippedStrings, PluralTextsHaveEveryFormTheirLanguageUses) {
    // 0 to 1000 covers rules that look at the last digits, and the large values reach forms such
    // as the French "many", which starts at a million.
    std::vector<int64_t> counts;
    for (int64_t n = 0; n <= 1000; ++n) counts.push_back(n);
    counts.insert(counts.end(), {1000000, 2000000, 1000001, 123456789});
    for (size_t i = 0; i < Languages.size(); ++i) {
        const std::string& code = Languages[i];
        Loc::SetLanguage(code, false);
        const Culture& culture = Loc::Culture();
        std::set<std::string> used;
        // Gathers the categories that this language really gives for the counts; only those are
        // demanded of its texts.
        for (const int64_t n : counts) used.insert(std::string(culture.PluralCategory(n)));
        for (const std::vector<std::string>& row : KeyRows(rows)) {
            const std::string& cell = row[i + 1];
            if (cell.find("plural") == std::string::npos) continue;
            const std::set<std::string> forms = PluralForms(cell);
            for (const std::string& category : used) {
                EXPECT_TRUE(forms.contains(category)) << row[0] << " [" << code << "] lacks \"" << category << "\"";
            }
            // 1, 3 and 5 reach the Russian "one", "few" and "many", 21 is "one" again, and a
            // million reaches the French "many".
            for (const int64_t n : {int64_t{1}, int64_t{3}, int64_t{5}, int64_t{21}, int64_t{1000000}}) {
                // The count is passed twice so that a text using "{1}" is filled in as well.
                const std::string formatted = Loc::Format(row[0], Grouped{n}, Grouped{n});
                EXPECT_EQ(formatted.find_first_of("{}#"), std::string::npos) << row[0] << " [" << code << "] " << n;
                // Looks for the number as the culture groups it, so a form that leaves out its "#"
                // fails even if no marker is left over.
                EXPECT_NE(formatted.find(culture.Grouped(n)), std::string::npos) << row[0] << " [" << code << "]";
            }
        }
    }
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(warnings.empty());
}

// French sets "!", "?", ":" and ";" apart with a no-break space (narrow or not), so that
// a line never breaks before them.
TEST_F(ShippedStrings, FrenchPunctuationKeepsItsNoBreakSpace) {
    // One more than the position in Languages because the key takes column 0: "fr" is at index 2,
    // so its cells are in column 3.
    const size_t fr = static_cast<size_t>(std::find(Languages.begin(), Languages.end(), "fr") - Languages.begin()) + 1;
    constexpr std::string_view Marks = "!?:;";
    for (const std::vector<std::string>& row : KeyRows(rows)) {
        const std::string& cell = row[fr];
        // Starts at 1 so that cell[i - 1] exists; a mark at the very start has nothing before it
        // to be split from.
        for (size_t i = 1; i < cell.size(); ++i) {
            if (Marks.find(cell[i]) == std::string_view::npos) continue;
            // Positions count bytes: U+00A0 takes two in UTF-8 and U+202F takes three, hence the
            // different steps back. The checks on i keep the subtraction from wrapping below zero.
            const bool noBreak =
                (i >= 2 && cell.compare(i - 2, 2, "\u00a0") == 0) || (i >= 3 && cell.compare(i - 3, 3, "\u202f") == 0);
            const bool format = cell[i] == ':' && IsDigit(cell[i - 1]);             // "{0:00}", "12:30"
            // In "?!" only the first mark needs the space, as the second one follows a mark
            // directly.
            const bool second = Marks.find(cell[i - 1]) != std::string_view::npos;  // "?!"
            EXPECT_TRUE(noBreak || format || second) << row[0] << ": " << cell;
        }
    }
}

TEST_F(ShippedStrings, HoldsEveryKeyTheGameAsksFor) {
    std::vector<std::string> required = {
        "classic", "continue", "level_n", "welcome_back", "save_restored", "save_reset_title",
        "save_reset_message", "ok", "support", "levels_range", "level_locked", "level_complete", "next", "done",
        "level_failed", "lost_moves", "lost_room", "retry", "new_best", "game_over", "best_n", "play_again",
        "out_of_moves", "no_room", "second_chance_moves", "second_chance_thaw", "moves_n", "restart_title",
        "restart_message", "restart", "cancel", "booster_turn", "booster_pick", "booster_refresh",
        "booster_turn_desc", "booster_pick_desc", "booster_refresh_desc", "buy_n", "watch_for_n",
        "not_enough_coins", "need_coins", "shop", "day_n", "claim", "next_reward_in", "day_reward", "free_coins",
        "come_back_tomorrow", "watch_left", "block_styles", "backdrops", "select", "selected", "skin_frost",
        "backdrop_glacier", "language_name", "help_boosters", "help_boosters_some", "quit_title", "quit_message",
        "quit", "cheer_chilly", "cheer_frosty", "cheer_blizzard", "cheer_avalanche", "cheer_clear_board",
        "chain_n", "chain_lost", "hint_turn", "hint_pick", "turn_no_help", "ad_not_ready",
        "ad_placeholder_interstitial", "ad_placeholder_rewarded", "ad_placeholder_done",
        "ad_placeholder_reward_ready"};
    required.emplace_back("save_restored_message");
    // Adds "chapter_1" to "chapter_15".
    for (int chapter = 1; chapter <= 15; ++chapter) required.push_back("chapter_" + std::to_string(chapter));

    std::set<std::string> keys;
    for (const std::vector<std::string>& row : KeyRows(rows)) keys.insert(row[0]);
    // The check goes one way: keys in the table that are not listed here are accepted.
    for (const std::string& key : required) EXPECT_TRUE(keys.contains(key)) << key;
}

// Every "nameKey" anywhere in the shipped configuration (skins, backdrops).
void CollectNameKeys(const nlohmann::json& value, std::vector<std::string>& keys) {
    // Walks the JSON tree depth first. Each child is visited whatever its name, so a "nameKey" at
    // any depth is found; plain values end the recursion.
    if (value.is_object()) {
        for (const auto& [name, child] : value.items()) {
            if (name == "nameKey" && child.is_string()) keys.push_back(child.get<std::string>());
            CollectNameKeys(child, keys);
        }
    } else if (value.is_array()) {
        for (const auto& child : value) CollectNameKeys(child, keys);
    }
}

TEST_F(ShippedStrings, NamesTheConfigurationsThemes) {
    std::ifstream in(Resources / "GameConfig.json");
    ASSERT_TRUE(in) << "GameConfig.json is missing from the resources";
    // The last argument turns exceptions off, so malformed JSON comes back as a discarded value,
    // which the next line turns into a readable failure.
    const nlohmann::json config = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(config.is_discarded()) << "GameConfig.json does not parse";

    std::vector<std::string> nameKeys;
    CollectNameKeys(config, nameKeys);
    std::set<std::string> keys;
    for (const std::vector<std::string>& row : KeyRows(rows)) keys.insert(row[0]);
    for (const std::string& key : nameKeys) EXPECT_TRUE(keys.contains(key)) << key;
}

TEST_F(ShippedStrings, EachColumnNamesItsOwnLanguage) {
    std::set<std::string> names;
    for (const std::string& code : Languages) {
        Loc::SetLanguage(code, false);
        names.insert(Loc::Get("language_name"));
    }
    // The set drops repeats, so two columns with the same name, or a language that falls back to
    // another's text, make it smaller than the list.
    EXPECT_EQ(names.size(), Languages.size());
}

// Ten presses must give ten different languages and end on the starting one, which together mean a
// single cycle through all of them with none skipped.
TEST_F(ShippedStrings, TenPressesOfNextLanguageComeBackToTheStart) {
    Loc::SetLanguage("de", false);
    std::vector<std::string> seen;
    for (size_t i = 0; i < Languages.size(); ++i) seen.push_back(Loc::NextLanguage());
    EXPECT_EQ(seen.back(), "de");
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), Languages.size());
}

}  // namespace
}  // namespace Rimefold
