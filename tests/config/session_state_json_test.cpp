/*
 * Checks the stored form of a running game in both directions: exact text on writing, equal fields
 * after reading, and tolerance for damage. Reading is deliberately lenient, since values are
 * converted or defaulted one at a time and range checks are left to the later restore. Only text
 * that is not a JSON object is refused outright.
 */
#include "config/session_state_json.h"

#include <gtest/gtest.h>

namespace Rimefold {
namespace {

// Gives nearly every field a value other than its default, so a forgotten key shows up in the
// round trip. Tone 1 at index 61 matches the '1' in the layout.
Core::SessionState SampleState() {
    Core::SessionState s;
    s.mode = 0;
    s.level = 0;
    s.layout = std::string(64, '.');
    s.layout[60] = '0';
    s.layout[61] = '1';
    s.layout[62] = 'a';
    s.layout[63] = 'i';
    s.tones = std::vector<int32_t>(64, 0);
    s.tones[61] = 1;
    s.score = 1234;
    s.chain = 2;
    s.quiet = 1;
    s.moves = 17;
    s.extraMoves = 0;
    s.revives = 1;
    s.lines = 9;
    s.bestChain = 4;
    s.gems = {0, 1, 0, 2};
    s.iceBroken = 3;
    s.iceTotal = 5;
    // The largest 64-bit value, 2^64 - 1. It is kept as text because a reader that stores JSON
    // numbers as doubles has 53 bits of precision and would round it.
    s.rng = "18446744073709551615";
    // The middle slot is empty and must stay in the middle: positions in the tray carry meaning. A
    // gem cell of -1 marks a piece without a gem.
    s.tray = {Core::PieceState{"L3", 2, 1, 3}, std::nullopt, Core::PieceState{"I5v", 0, -1, 0}};
    s.log = "RF1-0000000000R3J00-K75G";
    return s;
}

TEST(SessionStateJsonTest, WritesTheStoredFormInKeyOrder) {
    Core::SessionState s;
    // Two cells are enough here, since the writer copies the layout as it stands and does not
    // check its length.
    s.layout = std::string(2, '.');
    s.rng = std::string(1, '7');
    s.tray = {Core::PieceState{"O4", 3, -1, 0}, std::nullopt};
    // The log is empty in this state, so its key must be missing from the text altogether.
    EXPECT_EQ(SessionStateToJson(s),
              R"({"mode":0,"level":0,"layout":"..","tones":[],"score":0,"chain":0,"quiet":0,"moves":0,)"
              R"("extraMoves":0,"revives":0,"lines":0,"bestChain":0,"gems":[],"iceBroken":0,"iceTotal":0,)"
              R"("rng":"7","tray":[{"shape":"O4","tone":3,"gemCell":-1,"gemKind":0},null]})");
}

// The game's log is one key after the others, and only when the game kept one; a
// reader that does not know the key ignores it, one that does takes it.
TEST(SessionStateJsonTest, TheLogIsAnExtraKeyAtTheEnd) {
    Core::SessionState s;
    s.layout = "..";
    s.log = "RF1-X";
    const std::string text = SessionStateToJson(s);
    EXPECT_TRUE(text.ends_with(R"("tray":[],"log":"RF1-X"})")) << text;
    EXPECT_EQ(SessionStateFromJson(text)->log, "RF1-X");
    // A log of the wrong type reads as no log, and the rest of the state is still accepted.
    EXPECT_EQ(SessionStateFromJson(R"({"layout":"..","log":5})")->log, "");
}

TEST(SessionStateJsonTest, RoundTripKeepsEveryFieldAndTheFullGeneratorState) {
    const Core::SessionState s = SampleState();
    const std::string text = SessionStateToJson(s);
    const auto back = SessionStateFromJson(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->layout, s.layout);
    EXPECT_EQ(back->tones, s.tones);
    EXPECT_EQ(back->score, 1234);
    EXPECT_EQ(back->chain, 2);
    EXPECT_EQ(back->quiet, 1);
    EXPECT_EQ(back->moves, 17);
    EXPECT_EQ(back->revives, 1);
    EXPECT_EQ(back->lines, 9);
    EXPECT_EQ(back->bestChain, 4);
    EXPECT_EQ(back->gems, s.gems);
    EXPECT_EQ(back->iceBroken, 3);
    EXPECT_EQ(back->iceTotal, 5);
    EXPECT_EQ(back->rng, "18446744073709551615");
    EXPECT_EQ(back->log, s.log);
    ASSERT_EQ(back->tray.size(), 3u);
    ASSERT_TRUE(back->tray[0]);
    EXPECT_EQ(back->tray[0]->shape, "L3");
    EXPECT_EQ(back->tray[0]->tone, 2);
    EXPECT_EQ(back->tray[0]->gemCell, 1);
    EXPECT_EQ(back->tray[0]->gemKind, 3);
    EXPECT_FALSE(back->tray[1]);
    // Written again, the text is the same character for character.
    EXPECT_EQ(SessionStateToJson(*back), text);
}

TEST(SessionStateJsonTest, EveryFormOfEmptySlotReadsAsEmpty) {
    // Null, an empty shape, no shape, a number and a bare string all mean an empty slot. The last
    // piece has a shape and only a bad tone, so it stays and takes tone 0.
    const auto s = SessionStateFromJson(
        R"({"layout":"x","tray":[null,{"shape":""},{"tone":2},7,"L3",{"shape":"T4","tone":"red"}]})");
    ASSERT_TRUE(s);
    // Unusable entries are not skipped; six entries give six slots.
    ASSERT_EQ(s->tray.size(), 6u);
    for (size_t i = 0; i < 5; ++i) EXPECT_FALSE(s->tray[i]) << i;
    ASSERT_TRUE(s->tray[5]);
    EXPECT_EQ(s->tray[5]->shape, "T4");
    EXPECT_EQ(s->tray[5]->tone, 0);
}

TEST(SessionStateJsonTest, DamagedFieldsAreLeftForTheRestoreToRepair) {
    // The negative score passes through unchanged, and the bad tone becomes 0 in place, so the 3
    // behind it keeps its cell. The generator state is also accepted as a plain number and turned
    // into text.
    const auto s = SessionStateFromJson(
        R"({"mode":"classic","score":-5,"tones":[1,"x",3],"rng":12345,"layout":7,"gems":"none","tray":{}})");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->mode, 0);
    EXPECT_EQ(s->score, -5);
    EXPECT_EQ(s->tones, (std::vector<int32_t>{1, 0, 3}));
    EXPECT_EQ(s->rng, "12345");
    EXPECT_EQ(s->layout, "");
    EXPECT_TRUE(s->gems.empty());
    EXPECT_TRUE(s->tray.empty());
}

TEST(SessionStateJsonTest, TextThatIsNotAnObjectIsRefused) {
    std::string error;
    EXPECT_FALSE(SessionStateFromJson("{\"mode\":0,", &error));
    EXPECT_FALSE(error.empty());
    // The error argument may be left out; the refusal is the same.
    EXPECT_FALSE(SessionStateFromJson("[]"));
}

}  // namespace
}  // namespace Rimefold
