/*
 * Checks that a piece keeps its gem on the same block while it turns, and that it survives being
 * stored and read back. A gem is held as an index into the cells of the current shape, so turning
 * has to replace the shape and the index together. Stored records may be damaged: an unknown shape
 * is refused, while a bad tone or gem is repaired. Shapes are compared by pointer, since the
 * lookup returns the same object for the same id.
 */
#include "core/piece.h"

#include <optional>

#include <gtest/gtest.h>

#include "core/shapes.h"

namespace Rimefold::Core {
namespace {

// Writes the gem fields directly, with no checks, so tests can also build pairs that make no
// sense. The tone is always 3, which later checks rely on.
Piece WithGem(const char* id, int32_t cell, uint8_t kind) {
    Piece piece(Shapes::Get(id), 3);
    piece.GemCell = cell;
    piece.GemKind = kind;
    return piece;
}

TEST(PieceTest, NewPieceHasNoGem) {
    const Piece piece(Shapes::Get("tee-2"), 5);
    EXPECT_EQ(piece.Shape, Shapes::Get("tee-2"));
    EXPECT_EQ(piece.Tone, 5);
    EXPECT_EQ(piece.GemCell, -1);
    EXPECT_EQ(piece.GemKind, 0);
    EXPECT_FALSE(piece.HasGem());
    // A gem needs both a cell and a kind: here the kind is missing, in the next line the cell.
    EXPECT_FALSE(WithGem("tee-2", 1, 0).HasGem());
    EXPECT_FALSE(WithGem("tee-2", -1, 2).HasGem());
}

TEST(PieceTest, TurningKeepsTheGemOnItsBlock) {
    struct Case {
        const char* from;
        int32_t gemCell;
        const char* to;
        int32_t turnedGemCell;
    };
    // Cells are numbered row by row, and a turn is a quarter clockwise. The stem of ell-0 is cells
    // 0 to 2 from top to bottom and its foot is cell 3. Turned, the stem becomes the top bar with
    // its upper end on the right, so cell 0 becomes cell 2, and the foot hangs below the left end
    // as cell 3.
    const Case cases[] = {
        {"duo-0", 1, "duo-1", 1},   // right cell becomes the lower one
        {"duo-0", 0, "duo-1", 0},
        {"ell-0", 3, "ell-1", 3},   // the foot's right cell
        {"ell-0", 0, "ell-1", 2},   // top of the stem ends at the right end of the bar
        {"tee-0", 3, "tee-1", 1},   // the stem points left after the turn
        {"zig-1", 0, "zig-0", 3},
    };
    for (const Case& c : cases) {
        Piece piece = WithGem(c.from, c.gemCell, 2);
        piece.Turn();
        EXPECT_EQ(piece.Shape, Shapes::Get(c.to)) << c.from;
        EXPECT_EQ(piece.GemCell, c.turnedGemCell) << c.from << " gem " << c.gemCell;
        EXPECT_EQ(piece.GemKind, 2);
        EXPECT_EQ(piece.Tone, 3);
    }
}

// Four quarter turns are a full circle, so every gem must return to its own cell, whatever the
// shape.
TEST(PieceTest, FourTurnsBringEveryGemBack) {
    for (const Shape* s : Shapes::All()) {
        for (int32_t cell = 0; cell < s->Count; ++cell) {
            Piece piece(s, 1);
            piece.GemCell = cell;
            piece.GemKind = 1;
            for (int i = 0; i < 4; ++i) {
                piece.Turn();
                // A negative cell would mean the gem was lost on the way; checking after each turn
                // shows that at once.
                ASSERT_GE(piece.GemCell, 0) << s->Id;
            }
            EXPECT_EQ(piece.Shape, s);
            EXPECT_EQ(piece.GemCell, cell) << s->Id;
        }
    }
}

// When the turned shape is the same, the piece is left wholly unchanged: the gem stays in cell 2
// and does not travel round with the corner.
TEST(PieceTest, SymmetricShapeDoesNotTurn) {
    Piece piece = WithGem("cube-0", 2, 1);
    piece.Turn();
    EXPECT_EQ(piece, WithGem("cube-0", 2, 1));
}

TEST(PieceTest, StateRoundTrip) {
    const Piece piece = WithGem("corner-2", 4, 3);
    const PieceState state = piece.ToState();
    EXPECT_EQ(state.shape, "corner-2");
    EXPECT_EQ(state.tone, 3);
    EXPECT_EQ(state.gemCell, 4);
    EXPECT_EQ(state.gemKind, 3);
    // The result is optional, and an empty one never equals a piece, so this also checks that the
    // record was accepted.
    EXPECT_EQ(Piece::FromState(state), piece);
}

TEST(PieceTest, FromStateRepairsOrRefusesDamagedRecords) {
    struct Case {
        const char* what;
        PieceState state;
        bool exists;
        uint8_t tone;
        int32_t gemCell;
        uint8_t gemKind;
    };
    // nook-1 has three cells, so gem cell 2 is the last valid one and 3 is past the end. A bad
    // cell or kind drops the whole gem, setting both fields to -1 and 0. Tones are clamped to 0 to
    // 6: 9 becomes 6 and -3 becomes 0.
    const Case cases[] = {
        {"plain", {"nook-1", 2, -1, 0}, true, 2, -1, 0},
        {"gem kept", {"nook-1", 2, 2, 1}, true, 2, 2, 1},
        {"unknown shape", {"hexa-0", 2, -1, 0}, false, 0, -1, 0},
        {"empty shape", {"", 2, -1, 0}, false, 0, -1, 0},
        {"gem kind 4", {"nook-1", 2, 1, 4}, true, 2, -1, 0},
        {"gem kind 0", {"nook-1", 2, 1, 0}, true, 2, -1, 0},
        {"gem cell past the cells", {"nook-1", 2, 3, 1}, true, 2, -1, 0},
        {"negative gem cell", {"nook-1", 2, -2, 1}, true, 2, -1, 0},
        {"tone too high", {"nook-1", 9, -1, 0}, true, 6, -1, 0},
        {"negative tone", {"nook-1", -3, -1, 0}, true, 0, -1, 0},
    };
    for (const Case& c : cases) {
        const std::optional<Piece> piece = Piece::FromState(c.state);
        ASSERT_EQ(piece.has_value(), c.exists) << c.what;
        // A refusal was expected here, so there is no piece to compare.
        if (!piece) continue;
        EXPECT_EQ(piece->Shape, Shapes::Get(c.state.shape)) << c.what;
        EXPECT_EQ(piece->Tone, c.tone) << c.what;
        EXPECT_EQ(piece->GemCell, c.gemCell) << c.what;
        EXPECT_EQ(piece->GemKind, c.gemKind) << c.what;
    }
    // A record that is absent altogether gives no piece, the same answer as an unknown shape.
    EXPECT_FALSE(Piece::FromState(std::nullopt).has_value());
}

}  // namespace
}  // namespace Rimefold::Core
