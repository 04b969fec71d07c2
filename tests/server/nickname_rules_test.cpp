// Nicknames of any script pass as their players wrote them (in NFC); anything that hides,
// fakes or shouts does not.
#include "server/nickname_rules.h"

#include <gtest/gtest.h>

namespace Rimefold::Board {
namespace {

TEST(NicknameRules, LettersAndDigitsOfAnyScriptPass) {
    const NicknameRules rules("# comment\nbadword\nСЛОВО\n");
    struct Case {
        const char* given;
        const char* stored;
    };
    const Case cases[] = {
        {"Ana", "Ana"},
        {"  Ana   Maria ", "Ana Maria"},
        {"jean-luc_92", "jean-luc_92"},
        {"J.R.", nullptr},
        {"J.R", "J.R"},
        {"Zoë", "Zoë"},
        {"Zoe\u0308", "Zoë"},  // the same letter in decomposed form is stored composed
        {"Дмитрий", "Дмитрий"},
        {"محمد", "محمد"},
        {"さくら", "さくら"},
        {"हिन्दी", "हिन्दी"},
        {"Çağrı٣", "Çağrı٣"},
        {"", nullptr},
        {"   ", nullptr},
        {"A\u200Bdmin", nullptr},  // zero-width space
        {"Ana\u202E", nullptr},    // right-to-left override
        {"Ana\tBob", "Ana Bob"},   // any space is one space
        {"Ana\x01", nullptr},
        {"Ana😀", nullptr},
        {"<script>", nullptr},
        {"a--b", nullptr},
        {"-ana", nullptr},
        {"\u0301ana", nullptr},  // a mark with no letter
        {"abcdefghijklmnop", "abcdefghijklmnop"},
        {"abcdefghijklmnopq", nullptr},
        {"Bad Word", nullptr},
        {"xXBADWORDXx", nullptr},
        {"b.a.d.w.o.r.d", nullptr},
        {"слово", nullptr},
        {"\xC3\x28", nullptr},  // not UTF-8
    };
    for (const Case& c : cases) {
        const std::optional<std::string> stored = rules.Accept(c.given);
        if (c.stored == nullptr) {
            EXPECT_FALSE(stored) << c.given << " -> " << stored.value_or("");
        } else {
            EXPECT_EQ(stored, std::string(c.stored)) << c.given;
        }
    }
    EXPECT_FALSE(rules.Accept(std::string(1000, 'a')));
}

TEST(NicknameRules, TheShippedListReads) {
    const std::optional<NicknameRules> rules = NicknameRules::FromFile(RIMEFOLD_BOARD_WORDS);
    ASSERT_TRUE(rules);
    EXPECT_FALSE(rules->Accept("Admin"));
    EXPECT_TRUE(rules->Accept("Ana"));
    EXPECT_FALSE(NicknameRules::FromFile("/nonexistent/words.txt"));
}

}  // namespace
}  // namespace Rimefold::Board
