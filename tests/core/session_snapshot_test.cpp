/*
 * Stores sessions as plain records and builds sessions from records again, both from real games
 * and from records with odd or damaged values. A good record must give a game that plays on
 * exactly like the one it came from. Bad details such as negative counters, unknown shapes or an
 * unusable generator text are repaired one by one, while a record without a usable board or level
 * is refused with a null pointer.
 */
#include <gtest/gtest.h>

#include "core/bot.h"
#include "core/session.h"
#include "core/shapes.h"
#include "session_fixture.h"

namespace Rimefold::Core {
namespace {

using namespace Testing;

// Passes no level and no rules, so a record in level mode cannot be restored through it.
std::unique_ptr<Session> Restore(const SessionState& s) { return Session::FromState(s, nullptr, nullptr, nullptr); }

TEST(SessionSnapshot, RoundTripKeepsEverythingAndDealsTheSameTrays) {
    auto game = Session::NewClassic(nullptr, nullptr, 2024);
    // The bot draws from its own generator, apart from the one the session deals with.
    Rng botRng(9);
    Bot::Play(*game, botRng, 0.5, 25);
    ASSERT_EQ(game->Outcome(), Outcome::Playing);

    const SessionState state = game->ToState();
    EXPECT_EQ(state.tones.size(), 64u);
    EXPECT_EQ(state.gems.size(), 4u);
    EXPECT_EQ(state.tray.size(), 3u);
    auto restored = Restore(state);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(Describe(*restored), Describe(*game));
    EXPECT_EQ(restored->Board().Tone, game->Board().Tone);
    EXPECT_EQ(restored->Board().Gem, game->Board().Gem);
    EXPECT_EQ(restored->Board().Ice, game->Board().Ice);

    // Two bots with the same seed choose alike as long as the games are alike, so a difference
    // after these moves would mean that the snapshot lost something, such as the state the trays
    // are dealt from.
    Rng a(77), b(77);
    Bot::Play(*game, a, 0.5, 60);
    Bot::Play(*restored, b, 0.5, 60);
    EXPECT_EQ(Describe(*restored), Describe(*game));
}

TEST(SessionSnapshot, KeepsTonesUnderGemsAndIceApartFromPlainBlocks) {
    SessionState s = StateOf(Rows({"0123aIi."}), {P("dot-0")});
    s.tones.assign(64, 0);
    s.tones[0] = 5;   // a plain block takes its stored tone
    s.tones[1] = 9;   // clamped to the last tone
    s.tones[2] = -3;  // clamped to the first
    s.tones[4] = 1;   // gem and frozen blocks keep their letter's tone
    s.tones[5] = 1;
    s.tones[7] = 3;   // an empty cell stays empty
    auto game = Restore(s);
    const Board& board = game->Board();
    EXPECT_EQ(board.Tone[0], 5);
    EXPECT_EQ(board.Tone[1], 6);
    EXPECT_EQ(board.Tone[2], 0);
    // Cell 3 has the digit 3 in the layout but a stored tone of 0, and the stored one wins.
    EXPECT_EQ(board.Tone[3], 0);
    EXPECT_EQ(board.Tone[4], Board::GemTone(1));
    EXPECT_EQ(board.Tone[5], Board::IceTone);
    EXPECT_EQ(board.Tone[7], 0);
    EXPECT_FALSE(board.IsFilled(7));
}

// With 63 entries the whole list is dropped instead of being used in part, so the tones come from
// the digits 0 to 3 in the layout, which equal the cell numbers.
TEST(SessionSnapshot, IgnoresATonesListOfTheWrongLength) {
    SessionState s = StateOf(Rows({"0123"}), {P("dot-0")});
    s.tones.assign(63, 5);
    auto game = Restore(s);
    for (size_t cell = 0; cell < 4; ++cell) EXPECT_EQ(game->Board().Tone[cell], cell) << cell;
}

TEST(SessionSnapshot, RepairsNegativeCountersAndGems) {
    SessionState s = StateOf(Rows({"1"}), {P("dot-0")});
    s.score = s.chain = s.quiet = s.moves = s.extraMoves = s.revives = s.lines = s.bestChain = -5;
    s.iceBroken = s.iceTotal = -5;
    // Index 0 stands for no gem kind and is reset, negative counts become 0, and the fifth entry
    // is beyond the four that are kept.
    s.gems = {7, -5, 2, -1, 9};
    auto game = Restore(s);
    ASSERT_NE(game, nullptr);
    for (int32_t value : {game->Score(), game->Chain(), game->Quiet(), game->Moves(), game->ExtraMoves(),
                          game->Revives(), game->LinesCleared(), game->BestChain(), game->IceBroken(),
                          game->IceTotal()}) {
        EXPECT_EQ(value, 0);
    }
    EXPECT_EQ(game->Gems(), (std::array<int32_t, 4>{0, 0, 2, 0}));
}

// Zero parses as a number but is no valid state, since xorshift never leaves it, and the longest
// text does not fit in 64 bits. The largest 64-bit value, tried at the end, is valid and must come
// back unchanged.
TEST(SessionSnapshot, ReseedsFromTheClockWhenTheGeneratorTextIsUnusable) {
    for (const char* text : {"0", "abc", "", "12x", "-5", "99999999999999999999999"}) {
        SessionState s = StateOf(Rows({}), {P("dot-0")});
        s.rng = text;
        auto game = Restore(s);
        ASSERT_NE(game, nullptr) << text;
        const std::string state = game->ToState().rng;
        EXPECT_NE(state, "0") << text;
        EXPECT_NE(state, text) << text;
    }
    SessionState s = StateOf(Rows({}), {P("dot-0")});
    s.rng = "18446744073709551615";
    EXPECT_EQ(Restore(s)->ToState().rng, "18446744073709551615");
}

TEST(SessionSnapshot, TrayKeepsWhatItCanAndDealsOnlyWhenNothingIsLeft) {
    struct Case {
        const char* name;
        std::vector<std::optional<PieceState>> tray;
        bool dealtAnew;
    };
    const Case cases[] = {
        {"one piece and two kinds of empty slot", {std::nullopt, P("ell-2", 3), PieceState{}}, false},
        {"a fourth entry is ignored", {P("dot-0"), std::nullopt, std::nullopt, P("block-0")}, false},
        {"all empty", {std::nullopt, std::nullopt, std::nullopt}, true},
        {"unknown shapes only", {P("ell-9"), P("blob"), PieceState{}}, true},
        {"no tray at all", {}, true},
    };
    for (const Case& c : cases) {
        auto game = Restore(StateOf(Rows({}), c.tray));
        const Session::TrayPieces& tray = game->Tray();
        if (c.dealtAnew) {
            for (const auto& piece : tray) EXPECT_TRUE(piece.has_value()) << c.name;
            continue;
        }
        // Pieces keep their slot numbers and gaps are not closed up: ell-2 stays in slot 1 with
        // empty slots on both sides.
        for (size_t slot = 0; slot < tray.size(); ++slot) {
            // A slot is filled only if the list reaches that far, the entry is set and its shape
            // is known.
            const bool stored = slot < c.tray.size() && c.tray[slot] && Shapes::Get(c.tray[slot]->shape);
            ASSERT_EQ(tray[slot].has_value(), stored) << c.name << ", slot " << slot;
            if (stored) {
                EXPECT_EQ(tray[slot]->Shape->Id, c.tray[slot]->shape) << c.name;
            }
        }
    }
}

// A layout must have exactly 64 cells; neither 65 nor 10 is cut or filled up. The level record
// fails only for want of its definition, as the same record is accepted below once one is passed.
TEST(SessionSnapshot, RefusesRecordsItCannotUse) {
    SessionState longLayout = StateOf(std::string(65, '.'), {P("dot-0")});
    EXPECT_EQ(Restore(longLayout), nullptr);
    SessionState shortLayout = StateOf(std::string(10, '.'), {P("dot-0")});
    EXPECT_EQ(Restore(shortLayout), nullptr);
    SessionState levelWithoutDef = StateOf(Rows({}), {P("dot-0")}, 1);
    EXPECT_EQ(Restore(levelWithoutDef), nullptr);

    LevelDef level;
    level.targetScore = 100;
    auto withDef = Session::FromState(levelWithoutDef, &level, nullptr, nullptr);
    ASSERT_NE(withDef, nullptr);
    EXPECT_EQ(withDef->Mode(), Mode::Level);
    EXPECT_EQ(withDef->LevelNumber(), 1);
}

TEST(SessionSnapshot, AnUnknownModeIsRestoredAsClassic) {
    SessionState s = StateOf(Rows({}), {P("dot-0")});
    s.mode = 7;
    auto game = Restore(s);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->Mode(), Mode::Classic);
    // The next save writes 0, so the unknown number does not survive.
    EXPECT_EQ(game->ToState().mode, 0);
}

// The record set up here carries no outcome; the session judges it from the board and tray while
// it is restored.
TEST(SessionSnapshot, AGameThatNoLongerFitsComesBackStuck) {
    auto game = Restore(StateOf(Rows({"1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1",
                                      "1.1.1.1.", ".1.1.1.1"}),
                                {P("duo-0"), P("cube-0"), std::nullopt}));
    EXPECT_EQ(game->Outcome(), Outcome::Stuck);
}

}  // namespace
}  // namespace Rimefold::Core
