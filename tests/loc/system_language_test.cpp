/*
 * Checks how the player's system settings lead to one of the game's language codes. Culture takes
 * the language from a preferred list if one is set, otherwise from the locale variables, and Loc
 * maps the result to a code, with "en" for what the game does not have. Both inputs belong to the
 * whole process, so the fixture clears them before a test and restores the variables afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "loc/loc.h"
#include "platform/culture.h"

namespace Rimefold {
namespace {

// Replaces the locale variables for one test and puts the old values back.
class SystemLanguage : public testing::Test {
protected:
    // saved uses the same order, so saved[i] is the old value of Names[i].
    static constexpr const char* Names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

    void SetUp() override {
        for (const char* name : Names) {
            const char* value = std::getenv(name);
            // Copied before unsetenv, which may invalidate the pointer. An empty optional marks a
            // variable that was not set, as opposed to one set to an empty text.
            saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        Culture::SetPreferredLanguages({});
    }
    void TearDown() override {
        for (size_t i = 0; i < saved.size(); ++i) {
            if (saved[i]) {
                setenv(Names[i], saved[i]->c_str(), 1);
            } else {
                unsetenv(Names[i]);
            }
        }
        Culture::SetPreferredLanguages({});
    }

    std::vector<std::optional<std::string>> saved;
};

TEST_F(SystemLanguage, PreferredLanguagesMapToTheGamesCodes) {
    struct Case {
        const char* tag;
        const char* code;
    };
    // Region, letter case and the underscore form make no difference. "in" is the old code for
    // Indonesian, and Ukrainian leads to English, not to Russian.
    for (const Case& c : {Case{"nl-NL", "nl"}, Case{"fr", "fr"}, Case{"de_AT", "de"}, Case{"id-ID", "id"},
                          Case{"in-ID", "id"}, Case{"it", "it"}, Case{"pt-PT", "pt"}, Case{"ru", "ru"},
                          Case{"es-MX", "es"}, Case{"TR", "tr"}, Case{"en-GB", "en"}, Case{"ja-JP", "en"},
                          Case{"uk", "en"}}) {
        Culture::SetPreferredLanguages({c.tag});
        EXPECT_EQ(Loc::FromSystemLanguage(), c.code) << c.tag;
    }
}

// Japanese comes first and is not in the game, so the result is English although German stands
// second.
TEST_F(SystemLanguage, OnlyTheFirstPreferredLanguageCounts) {
    Culture::SetPreferredLanguages({"ja", "de"});
    EXPECT_EQ(Loc::FromSystemLanguage(), "en");
    Culture::SetPreferredLanguages({"", "de"});
    EXPECT_EQ(Loc::FromSystemLanguage(), "de") << "an unreadable entry is passed over";
}

TEST_F(SystemLanguage, PreferredLanguagesWinOverTheEnvironment) {
    setenv("LANG", "fr_FR.UTF-8", 1);
    Culture::SetPreferredLanguages({"tr-TR"});
    EXPECT_EQ(Loc::FromSystemLanguage(), "tr");
}

// The variables pile up, so each step shows that the new one outranks those set before. LANGUAGE
// holds a list, and its empty first entry is skipped.
TEST_F(SystemLanguage, EnvironmentIsReadInTheCLibrarysOrder) {
    EXPECT_EQ(Loc::FromSystemLanguage(), "en") << "nothing set";
    setenv("LANG", "pt_BR.UTF-8", 1);
    EXPECT_EQ(Loc::FromSystemLanguage(), "pt");
    setenv("LC_MESSAGES", "ru_RU.UTF-8", 1);
    EXPECT_EQ(Loc::FromSystemLanguage(), "ru");
    setenv("LC_ALL", "es_ES@euro", 1);
    EXPECT_EQ(Loc::FromSystemLanguage(), "es");
    setenv("LANGUAGE", ":it:de", 1);
    EXPECT_EQ(Loc::FromSystemLanguage(), "it");
}

// LC_ALL outranks LANG, and its "C" ends the search instead of passing on to German.
TEST_F(SystemLanguage, CLocaleMeansNoLanguage) {
    setenv("LC_ALL", "C", 1);
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(Culture::SystemLanguage(), "");
    EXPECT_EQ(Loc::FromSystemLanguage(), "en");
}

}  // namespace
}  // namespace Rimefold
