// Game codes as text from a chat: what they hold comes back exactly, and anything else
// (typed by hand, cut short, from another game) is refused with the reason.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/game_code.h"
#include "core/rng.h"

namespace Rimefold::Core {
namespace {

// The last field is 0 because a placement is described by slot and cell alone.
GameAction Placed(int32_t slot, int32_t cell) { return {ActionKind::Place, slot, cell, 0}; }

// Every kind of action at the edges of its fields.
SharedGame EveryAction() {
    SharedGame game;
    game.log.seed = 0xFFFFFFFFFFFFFFFFu;
    game.score = 2147483647;
    // The largest id that fits in RulesIdBits bits, so a field one bit too narrow would lose part
    // of it. The seed and score sit at their upper limits for the same reason.
    game.rules = (1u << RulesIdBits) - 1;
    game.log.actions = {Placed(0, 0),
                        Placed(2, 63),
                        {ActionKind::Turn, 2, 0, 0},
                        {ActionKind::Pick, 0, 63, 0},
                        {ActionKind::Refresh, 0, 0, 0},
                        {ActionKind::Thaw, 0, 0, 8},
                        {ActionKind::Thaw, 0, 0, 0},
                        {ActionKind::AddMoves, 0, 0, 2147483647},
                        Placed(1, 27)};
    return game;
}

TEST(GameCode, WhatIsEncodedDecodesExactly) {
    SharedGame seedOnly;
    seedOnly.log.seed = 12345;
    SharedGame zero;
    SharedGame longGame;
    longGame.log.seed = 0x0123456789ABCDEFu;
    longGame.score = 98765;
    Rng rng(7);
    // The compiler may draw the cell before the slot; both stay in range either way. A code
    // character carries five bits, so the limit of two characters per move checked below means
    // under ten bits for one of 3 * 64 = 192 placements.
    for (int i = 0; i < 3000; ++i) longGame.log.actions.push_back(Placed(rng.Next(3), rng.Next(64)));

    for (const SharedGame& game : {seedOnly, zero, EveryAction(), longGame}) {
        const std::string code = EncodeGameCode(game);
        SCOPED_TRACE(code.substr(0, 60));
        EXPECT_TRUE(code.starts_with("RF2-"));
        for (const char c : code)
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || std::isupper(c) || c == '-');
        const DecodedGame decoded = DecodeGameCode(code);
        // Stops here on failure, because the game is dereferenced below.
        ASSERT_TRUE(decoded.game);
        EXPECT_EQ(decoded.problem, CodeProblem::None);
        EXPECT_EQ(*decoded.game, game);
    }
    // "Play this seed" stays short enough to type.
    EXPECT_LT(EncodeGameCode(seedOnly).size(), 30u);
    // A move costs under two characters.
    EXPECT_LT(EncodeGameCode(longGame).size(), 2 * longGame.log.actions.size());
}

TEST(GameCode, ReadsACodeAsAChatMayHaveMangledIt) {
    const std::string code = EncodeGameCode(EveryAction());
    std::string lower;
    // tolower is undefined for negative values other than EOF, hence the cast.
    for (const char c : code) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string wrapped;
    // Puts a line break and a space before every tenth character, splitting the code at places
    // where it has no hyphen of its own.
    for (size_t i = 0; i < code.size(); ++i) wrapped += (i % 10 == 9 ? "\n " : "") + std::string(1, code[i]);
    std::string lookalikes = code;  // O for 0 and l for 1, as a person may type them
    for (size_t i = 4; i < lookalikes.size(); ++i) {
        if (lookalikes[i] == '0') lookalikes[i] = 'O';
        if (lookalikes[i] == '1') lookalikes[i] = 'l';
    }
    for (const std::string& text : {lower, wrapped, "  " + code + "\r\n", lookalikes}) {
        const DecodedGame decoded = DecodeGameCode(text);
        ASSERT_TRUE(decoded.game) << text;
        EXPECT_EQ(*decoded.game, EveryAction());
    }
}

TEST(GameCode, RefusesWhatIsNotAWholeCodeOfThisGame) {
    const std::string code = EncodeGameCode(EveryAction());
    struct Case {
        std::string text;
        CodeProblem problem;
    };
    // The order of the checks shows in the answers. A text that is only spacing counts as empty,
    // and the overlong one is refused for its length although it also lacks the prefix. A higher
    // version digit is reported as newer whatever follows it. The edits at position 20 replace one
    // character and keep the length; U is refused like the exclamation mark because it is not a
    // code digit.
    const Case cases[] = {
        {"", CodeProblem::Empty},
        {" \n\t- ", CodeProblem::Empty},
        {"hello there", CodeProblem::NotACode},
        {"https://rimefold.example/", CodeProblem::NotACode},
        {"RF", CodeProblem::NotACode},
        {"RF0-ABC-1234", CodeProblem::NotACode},
        {"RF3-ABCDEFGH-1234", CodeProblem::NewerVersion},
        {"RF1-", CodeProblem::Damaged},
        {"RF2-0000", CodeProblem::Damaged},
        {"RF1-0000", CodeProblem::Damaged},
        {code.substr(0, code.size() - 1), CodeProblem::Damaged},
        {code + "0", CodeProblem::Damaged},
        {code.substr(0, 20) + "!" + code.substr(21), CodeProblem::Damaged},
        {code.substr(0, 20) + "U" + code.substr(21), CodeProblem::Damaged},
        {std::string(300000, '0'), CodeProblem::TooLong},
    };
    for (const Case& c : cases) {
        const DecodedGame decoded = DecodeGameCode(c.text);
        EXPECT_FALSE(decoded.game) << c.text.substr(0, 40);
        EXPECT_EQ(decoded.problem, c.problem) << c.text.substr(0, 40);
    }
}

TEST(GameCode, EveryCutAndEveryChangedCharacterIsRefused) {
    SharedGame game = EveryAction();
    game.score = 4321;
    const std::string code = EncodeGameCode(game);
    for (size_t length = 0; length < code.size(); ++length) {
        const std::string cut = code.substr(0, length);
        if (cut.ends_with("-")) continue;  // hyphens are only spacing: the same cut one character shorter
        EXPECT_FALSE(DecodeGameCode(cut).game) << cut;
    }
    // The 32 digits of a code, five bits each; I, L, O and U are left out.
    constexpr std::string_view Digits = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    // Starts behind the version digit, since changing that asks for another format and not for a
    // damaged text. The checksum has to catch each of the 31 wrong digits at each place.
    for (size_t at = 3; at < code.size(); ++at) {
        if (code[at] == '-') continue;
        for (const char digit : Digits) {
            if (digit == code[at]) continue;
            std::string changed = code;
            changed[at] = digit;
            EXPECT_FALSE(DecodeGameCode(changed).game) << "character " << at << " made " << digit;
        }
    }
}

// Codes shared before codes named their rules.
TEST(GameCode, ReadsTheFirstFormatAsAGameOfUnknownRules) {
    const DecodedGame seedOnly = DecodeGameCode("RF1-0000000000R3J00-K75G");
    ASSERT_TRUE(seedOnly.game);
    EXPECT_EQ(seedOnly.game->rules, 0u);
    EXPECT_TRUE(seedOnly.game->log.actions.empty());
    const std::string played =
        "RF1-000000000004TV169W86RWA10Z98EN1SGGS14M8QA32S0WMGVG00C82D0J22HC866CR13MM06Q0G8BMS5G54MAR098G3MV8721"
        "98F472X1C42K811858AT0MPAK0X786N79A0J52GGRAP0-3FVW";
    const DecodedGame decoded = DecodeGameCode(played);
    ASSERT_TRUE(decoded.game);
    EXPECT_EQ(decoded.game->rules, 0u);
    EXPECT_FALSE(decoded.game->log.actions.empty());
    // The canonical form is written in the current format, so an old code comes back with the new
    // prefix but the same game.
    const std::optional<std::string> canonical = CanonicalGameCode(played);
    ASSERT_TRUE(canonical);
    EXPECT_TRUE(canonical->starts_with("RF2-"));
    EXPECT_EQ(DecodeGameCode(*canonical).game, decoded.game);
}

// A number written wider than it needs (leading zero bits) is the same number.
std::string WithWideScore(const SharedGame& game) {
    // Builds a code by hand, bit by bit, because the encoder would not write a number this wide.
    // Bits are collected as text, highest first.
    std::string bits;
    const auto put = [&bits](uint64_t value, int32_t width) {
        for (int32_t i = width - 1; i >= 0; --i) bits += ((value >> i) & 1u) != 0 ? '1' : '0';
    };
    put(game.rules, RulesIdBits);
    put(game.log.seed >> 32, 32);
    put(game.log.seed & 0xFFFFFFFFu, 32);
    // A number is stored as a 5-bit width followed by that many bits. The score 5 needs only three
    // bits (101) but gets 31 here, 28 of them leading zeros. The action count below has width 0,
    // which means zero.
    put(31, 5);
    put(static_cast<uint64_t>(game.score), 31);
    put(0, 5);  // no actions
    while (bits.size() % 5 != 0) bits += '0';
    constexpr std::string_view Digits = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    // The version digit is part of the payload, so the checksum covers it too.
    std::string payload = "2";
    // Each group of five bits, padded with zeros at the end, becomes one digit: 10010 is 18,
    // written J.
    for (size_t i = 0; i < bits.size(); i += 5) payload += Digits[std::stoul(bits.substr(i, 5), nullptr, 2)];
    // The usual CRC-32, lowest bit first, starting from all ones and inverted at the end. 0u -
    // (crc & 1u) is all ones when the low bit is set and 0 otherwise, so the polynomial is applied
    // only then.
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : payload) {
        crc ^= static_cast<uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc = ~crc;
    std::string check;
    // Keeps the low 20 bits of the checksum as four digits, highest first.
    for (int i = 3; i >= 0; --i) check += Digits[(crc >> (5 * i)) & 31u];
    return "RF" + payload + check;
}

TEST(GameCode, EveryTextOfOneGameHasOneCanonicalForm) {
    const std::string code = EncodeGameCode(EveryAction());
    std::string mangled;
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i] == '0' ? 'o' : code[i] == '1' ? 'L' : static_cast<char>(std::tolower(code[i]));
        mangled += (i % 7 == 3 ? " - " : "") + std::string(1, c);
    }
    EXPECT_EQ(CanonicalGameCode(mangled), code);
    EXPECT_EQ(CanonicalGameCode(code), code);

    SharedGame claim;
    claim.log.seed = 77;
    claim.score = 5;
    claim.rules = 1234;
    const std::string wide = WithWideScore(claim);
    const DecodedGame decoded = DecodeGameCode(wide);
    ASSERT_TRUE(decoded.game) << wide;
    EXPECT_EQ(*decoded.game, claim);
    // The two texts must differ, or the next check would not show that the wide number was
    // rewritten.
    EXPECT_NE(wide, EncodeGameCode(claim));
    EXPECT_EQ(CanonicalGameCode(wide), EncodeGameCode(claim));

    EXPECT_FALSE(CanonicalGameCode("RF2-nonsense"));
}

// Random text after a valid-looking start, and random games with nonsense fields: nothing
// crashes, and what encodes always decodes.
TEST(GameCode, RandomInputNeverBreaksTheReader) {
    Rng rng(99);
    static constexpr char Characters[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ-xyz!\n\0\xff";
    // The length is given explicitly because the text holds a zero byte, where a view built from
    // the pointer alone would end. The minus one leaves out the terminator.
    constexpr std::string_view Alphabet(Characters, sizeof Characters - 1);
    for (int round = 0; round < 20000; ++round) {
        std::string text = rng.Next(2) == 0 ? "RF1-" : "";
        const int32_t length = rng.Next(80);
        for (int32_t i = 0; i < length; ++i)
            text += Alphabet[static_cast<size_t>(rng.Next(static_cast<int32_t>(Alphabet.size())))];
        const DecodedGame decoded = DecodeGameCode(text);
        // A game comes back exactly when no problem is reported, never both or neither.
        EXPECT_EQ(decoded.game.has_value(), decoded.problem == CodeProblem::None);
    }
    for (int round = 0; round < 500; ++round) {
        SharedGame game;
        game.log.seed = rng.NextULong();
        game.score = rng.Range(-5, 100000);
        const int32_t count = rng.Next(40);
        for (int32_t i = 0; i < count; ++i) {
            game.log.actions.push_back(
                {static_cast<ActionKind>(rng.Next(6)), rng.Range(-2, 5), rng.Range(-3, 70), rng.Range(-3, 20)});
        }
        const DecodedGame decoded = DecodeGameCode(EncodeGameCode(game));
        ASSERT_TRUE(decoded.game);
        // Only the count and the seed are compared, as the other fields may lie outside the ranges
        // a code is made for.
        EXPECT_EQ(decoded.game->log.actions.size(), game.log.actions.size());
        EXPECT_EQ(decoded.game->log.seed, game.log.seed);
    }
}

}  // namespace
}  // namespace Rimefold::Core
