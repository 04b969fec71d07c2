/*
 * Renders small hand-written boards through the board view and checks which images show, with what
 * sprite, size and alpha, while previews and effects play. Cells are numbered row × 8 + column
 * from the top-left, and bit i of a mask stands for cell i. Blocks, gems, ice, ghosts and glows
 * belong to the cells, whereas clears, picks and thaws play on copies in a separate effect layer,
 * which is why the tests look those up by position and count them. Stepping frames moves the
 * animations on, and most effect tests end by checking that nothing is left running.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

#include "core/board.h"
#include "core/shapes.h"
#include "views/block_sprite.h"
#include "views_fixture.h"

namespace Rimefold {
namespace {

using Core::Board;
using Core::Piece;
using Core::Shapes;

// Tells whether the image's node is switched on, not whether it can be seen: an active image may
// still have an alpha of zero, as fresh cracks do.
bool Shown(const Image* img) { return img->GetNode()->ActiveSelf(); }

// Row 0 and column 7 each miss only their shared cell (0, 7): a dot there completes both.
Board CrossBoard() {
    // The lone block of tone 1 at the bottom-left lies outside both lines, so it shows whether
    // recolouring spills beyond them.
    Board b;
    b.Load(
        "3333333."
        ".......4"
        ".......4"
        ".......4"
        ".......4"
        ".......4"
        ".......4"
        "1......4");
    return b;
}

// Adds a lookup for effect copies, which have no fixed index per cell.
class BoardViewTest : public ViewsTest {
protected:
    // The effect image drawn over a cell, or null.
    Image* EffectAt(int index) const {
        // Matches by world position, within one unit of the cell. A copy that has drifted away is
        // no longer found, so tests that follow a moving copy fetch its node first. If several
        // copies cover the cell, the earliest child is returned.
        const Vec3 at = board->CellWorld(index);
        for (size_t i = 0; i < board->fxLayer->ChildCount(); ++i) {
            Node* fx = board->fxLayer->Child(i);
            // Finished copies stay in the layer for reuse, so inactive ones have to be skipped.
            if (fx->ActiveSelf() && (fx->WorldPosition() - at).SquaredLength() < 1.0f) return fx->GetComponent<Image>();
        }
        return nullptr;
    }
};

TEST_F(BoardViewTest, RenderShowsBlocksGemsAndIceOfTheBoard) {
    Board b;
    b.Load("0a.iI6bc" + std::string(56, '.'));
    board->Render(b);
    EXPECT_TRUE(Shown(board->BlockAt(0)));
    EXPECT_EQ(board->BlockAt(0)->sprite, BlockSprite(0));
    EXPECT_FALSE(Shown(board->BlockAt(2)));
    EXPECT_FALSE(Shown(board->GemAt(0)));
    EXPECT_EQ(board->GemAt(1)->sprite, board->gemSprites[0]);
    EXPECT_EQ(board->GemAt(6)->sprite, board->gemSprites[1]);
    EXPECT_EQ(board->GemAt(7)->sprite, board->gemSprites[2]);
    EXPECT_TRUE(Shown(board->IceAt(3)));
    EXPECT_EQ(board->IceAt(3)->sprite, board->iceSprite);
    EXPECT_EQ(board->IceAt(4)->sprite, board->thickIceSprite);
    EXPECT_FALSE(Shown(board->IceAt(5)));
    EXPECT_EQ(board->BlockAt(5)->sprite, BlockSprite(6));

    b.Clear();
    // Drawing an empty board over a full one checks that Render also hides what the last board
    // showed. The slots stay visible.
    board->Render(b);
    for (int i = 0; i < 64; ++i) {
        EXPECT_FALSE(Shown(board->BlockAt(i)) || Shown(board->GemAt(i)) || Shown(board->IceAt(i))) << i;
        EXPECT_TRUE(Shown(board->SlotAt(i)));
    }
}

TEST_F(BoardViewTest, CellsAreLaidOutAroundTheGridCentreAndFollowItsSize) {
    EXPECT_FLOAT_EQ(board->Cell(), 100.0f);
    // Columns and rows are counted from the middle at 3.5, with y pointing up: (0 − 3.5) × 100 =
    // −350. Cell 9 is row 1, column 1, so it sits at −250, 250. At a cell size of 50 the same sum
    // gives −125, 125.
    EXPECT_EQ(board->CellPos(0), (Vec2{-350.0f, 350.0f}));
    EXPECT_EQ(board->CellPos(63), (Vec2{350.0f, -350.0f}));
    EXPECT_EQ(board->BlockAt(9)->GetNode()->AnchoredPosition(), (Vec2{-250.0f, 250.0f}));
    EXPECT_FLOAT_EQ(board->GlowAt(9)->GetNode()->Size().x, 115.0f);
    EXPECT_FLOAT_EQ(board->GemAt(9)->GetNode()->Size().x, 86.0f);

    board->grid->SetSizeDelta({400.0f, 400.0f});
    // The new grid size is applied by this call, with no frame run in between.
    board->Relayout();
    EXPECT_EQ(board->BlockAt(9)->GetNode()->AnchoredPosition(), (Vec2{-125.0f, 125.0f}));
    EXPECT_FLOAT_EQ(board->SlotAt(9)->GetNode()->Size().x, 50.0f);
}

TEST_F(BoardViewTest, NearestCellSendsExactHalvesToTheEvenNeighbour) {
    struct Case {
        Vec2 local;
        GridCell cell;
    };
    // A column is x / 100 + 3.5 and a row is 3.5 − y / 100, then rounded. For x = −149 and −151
    // this gives 2.01 and 1.99, both column 2. For 900 it gives 12.5, which goes to the even 12,
    // and −460 gives −1.1, so −1. Callers have to reject cells off the board themselves.
    const Case cases[] = {
        {{-350.0f, 350.0f}, {0, 0}},   // centre of the top-left cell
        {{0.0f, 0.0f}, {4, 4}},        // board centre: 3.5 goes to 4 both ways
        {{-100.0f, 100.0f}, {2, 2}},   // 2.5 goes to 2
        {{-149.0f, 0.0f}, {4, 2}},
        {{-151.0f, 0.0f}, {4, 2}},
        {{-460.0f, 460.0f}, {-1, -1}},  // off the board: not clamped
        {{900.0f, -900.0f}, {12, 12}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board->NearestCell(c.local), c.cell) << c.local.x << ", " << c.local.y;
    }
}

TEST_F(BoardViewTest, PreviewShowsGhostAndGlowOnlyForLinesThatWouldClear) {
    const Board b = CrossBoard();
    board->Render(b);
    const Piece dot(Shapes::Get("dot-0"), 5);

    // A place that completes nothing: a ghost, no glow, the board's own tones.
    board->ShowPreview(b, dot, 3, 3);
    // Row 3, column 3 is cell 3 × 8 + 3 = 27.
    EXPECT_EQ(board->PreviewMask(), uint64_t{1} << 27);
    EXPECT_EQ(board->GlowMask(), 0u);
    EXPECT_TRUE(Shown(board->GhostAt(27)));
    EXPECT_EQ(board->GhostAt(27)->sprite, BlockSprite(5));
    EXPECT_FLOAT_EQ(board->GhostAt(27)->color.a, 0.5f);
    EXPECT_EQ(board->BlockAt(0)->sprite, BlockSprite(3));

    // Completing row 0 and column 7 at once glows all 15 cells of the cross and
    // shows their filled blocks in the dragged piece's tone.
    board->ShowPreview(b, dot, 0, 7);
    // Eight cells in the row and eight in the column share one corner, so 8 + 8 − 1 = 15.
    EXPECT_EQ(std::popcount(board->GlowMask()), 15);
    EXPECT_EQ(board->GlowMask(), Board::RowMask[0] | Board::ColMask[7]);
    const uint64_t cross = Board::RowMask[0] | Board::ColMask[7];
    for (int i = 0; i < 64; ++i) EXPECT_EQ(Shown(board->GlowAt(i)), (cross >> i & 1) != 0) << i;
    EXPECT_EQ(board->BlockAt(0)->sprite, BlockSprite(5));
    // Cell 15 is row 1, column 7, on the cross, so it takes the piece's tone. Cell 56 is off the
    // cross and keeps its own, and the ghost of the earlier preview is gone.
    EXPECT_EQ(board->BlockAt(15)->sprite, BlockSprite(5));
    EXPECT_EQ(board->BlockAt(56)->sprite, BlockSprite(1));
    EXPECT_FALSE(Shown(board->GhostAt(27)));

    // Over a filled cell it does not fit: everything back to the board's own look.
    board->ShowPreview(b, dot, 0, 0);
    // A piece that does not fit has to undo the preview before it, including the borrowed tones:
    // cell 0 returns to 3 and cell 15 to 4.
    EXPECT_EQ(board->PreviewMask(), 0u);
    EXPECT_EQ(board->GlowMask(), 0u);
    for (int i = 0; i < 64; ++i) EXPECT_FALSE(Shown(board->GhostAt(i)) || Shown(board->GlowAt(i))) << i;
    EXPECT_EQ(board->BlockAt(0)->sprite, BlockSprite(3));
    EXPECT_EQ(board->BlockAt(15)->sprite, BlockSprite(4));
}

TEST_F(BoardViewTest, HidePreviewRestoresTonesAndTheGlowPulsesWhileShown) {
    const Board b = CrossBoard();
    board->Render(b);
    board->ShowPreview(b, Piece(Shapes::Get("dot-0"), 5), 0, 7);
    // The two start at opposite ends, so the first sample replaces both. The bounds hold the alpha
    // between 0.15 and 0.65, and the last check proves that it really moves.
    float low = 1.0f;
    float high = 0.0f;
    for (int f = 0; f < 60; ++f) {
        app.Step();
        low = std::min(low, board->GlowAt(0)->color.a);
        high = std::max(high, board->GlowAt(0)->color.a);
    }
    EXPECT_GE(low, 0.15f - 1e-4f);
    EXPECT_LE(high, 0.65f + 1e-4f);
    EXPECT_GT(high - low, 0.3f);

    board->HidePreview(b);
    EXPECT_EQ(board->GlowMask(), 0u);
    EXPECT_FALSE(Shown(board->GlowAt(0)));
    EXPECT_EQ(board->BlockAt(0)->sprite, BlockSprite(3));
}

TEST_F(BoardViewTest, TapsReportTheCellUnderTheFingerAndIgnoreTheRim) {
    std::vector<int> taps;
    Subscription sub = board->CellTapped.Subscribe([&](int index) { taps.push_back(index); });
    app.Tap(CellScreen(2, 5));
    // An offset of 48 is just inside the half cell of 50, so the outer corner of the bottom-left
    // cell still counts as that cell.
    app.Tap(CellScreen(7, 0) + Vec2{-48.0f, -48.0f});
    // On the border between columns 2 and 3 of row 4: the even column.
    app.Tap(Vec2{BoardCentre.x - 100.0f, CellScreen(4, 0).y});
    // The rim of the panel, outside the grid.
    app.Tap(CellScreen(0, 0) + Vec2{-65.0f, 0.0f});
    // The taps give 2 × 8 + 5 = 21, 7 × 8 + 0 = 56 and 4 × 8 + 2 = 34. The rim tap lands 15 beyond
    // the grid edge and adds nothing.
    EXPECT_EQ(taps, (std::vector<int>{21, 56, 34}));
}

TEST_F(BoardViewTest, DropPopsOnlyShownBlocksBackToFullSize) {
    Board b;
    b.Load("00" + std::string(62, '.'));
    board->Render(b);
    // The mask names cells 0, 1 and 2, but cell 2 is empty and keeps its scale. The pop starts at
    // 1.12 before a frame runs and then settles to 1.
    board->PlayDrop(0b111);
    EXPECT_FLOAT_EQ(board->BlockAt(0)->GetNode()->LocalScale().x, 1.12f);
    EXPECT_FLOAT_EQ(board->BlockAt(2)->GetNode()->LocalScale().x, 1.0f);
    app.RunFor(0.3f);
    EXPECT_FLOAT_EQ(board->BlockAt(0)->GetNode()->LocalScale().x, 1.0f);
}

TEST_F(BoardViewTest, ClearSpreadsFromTheDropAndEndsWithTheBoardAsRendered) {
    Board before;
    before.Load(".3333333" + std::string(56, '.'));
    Board after = before.Clone();
    const Piece dot(Shapes::Get("dot-0"), 5);
    const Core::ClearInfo info = after.Place(dot, 0, 0);
    ASSERT_EQ(info.swept, Board::RowMask[0]);

    // The view already shows the row as empty when the clear begins. The copies therefore take
    // their look from the board before the move and, for the dropped cell, from the piece.
    board->Render(after);
    board->PlayClear(before, dot, 0, 0, info);
    EXPECT_EQ(board->ActiveEffectCount(), 8);
    // Every copy covers its cell at once, in the tone the cell had: the dropped one in the piece's.
    ASSERT_NE(EffectAt(0), nullptr);
    EXPECT_EQ(EffectAt(0)->sprite, BlockSprite(5));
    EXPECT_EQ(EffectAt(4)->sprite, BlockSprite(3));

    // The dropped cell starts at once; the cell four cells away 0.14 s later.
    app.Step();
    app.Step();
    EXPECT_GT(EffectAt(0)->GetNode()->LocalScale().x, 1.0f);
    // The node is kept by pointer, so it can be followed however the copy changes. Two steps and
    // 0.1 s stay short of its 0.14 s delay, and the next 0.08 s passes it.
    Node* far = EffectAt(4)->GetNode();
    app.RunFor(0.1f);
    EXPECT_FLOAT_EQ(far->LocalScale().x, 1.0f);
    app.RunFor(0.08f);
    EXPECT_GT(far->LocalScale().x, 1.0f);
    EXPECT_FALSE(burst->Live().empty());

    // Once the copies are released, the empty row beneath shows. No cell held ice, so neither ice
    // sound was played.
    app.RunFor(1.0f);
    EXPECT_EQ(board->ActiveEffectCount(), 0);
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(Shown(board->BlockAt(i))) << i;
    EXPECT_EQ(SoundCount(Sfx::Crack) + SoundCount(Sfx::Shatter), 0);
}

TEST_F(BoardViewTest, IceCracksAndFrozenBlocksShatterEachWithItsOwnSound) {
    Board before;
    // The dot fills cell 3 and completes row 0. Thick ice in cell 4 loses one layer and stays on
    // the board, while the frozen block in cell 5 is removed with the six ordinary ones.
    before.Load("333.Ii33" + std::string(56, '.'));
    Board after = before.Clone();
    const Piece dot(Shapes::Get("dot-0"), 1);
    const Core::ClearInfo info = after.Place(dot, 0, 3);
    ASSERT_EQ(info.cracked, uint64_t{1} << 4);
    ASSERT_TRUE(info.removed >> 5 & 1);

    board->Render(after);
    board->PlayClear(before, dot, 0, 3, info);
    // The frozen block's copy carries an ice copy; the cracked cell only its cracks, unseen yet.
    EXPECT_EQ(board->ActiveEffectCount(), 1 + 7 + 1);
    EXPECT_FLOAT_EQ(EffectAt(4)->color.a, 0.0f);
    EXPECT_EQ(EffectAt(4)->sprite, board->cracksSprite);

    app.RunFor(0.5f);
    EXPECT_EQ(SoundCount(Sfx::Crack), 1);
    EXPECT_EQ(SoundCount(Sfx::Shatter), 1);
    // Two chips for each of the six ordinary blocks, five shards for the frozen one.
    EXPECT_EQ(burst->CreatedCount(), 6u * 2u + 5u);
    // Pitch may vary from one crack to the next, so it is held to a range, while the volumes are
    // exact.
    for (const Played& p : sounds) {
        if (p.sfx == Sfx::Crack) {
            EXPECT_GE(p.pitch, 0.95f);
            EXPECT_LE(p.pitch, 1.1f);
            EXPECT_FLOAT_EQ(p.volume, 0.7f);
        }
        if (p.sfx == Sfx::Shatter) {
            EXPECT_FLOAT_EQ(p.volume, 0.8f);
        }
    }
    app.RunFor(0.5f);
    EXPECT_EQ(board->ActiveEffectCount(), 0);
    // The cracked cell still has ice once its effect is over.
    EXPECT_TRUE(Shown(board->IceAt(4)));
}

TEST_F(BoardViewTest, ClearWithNothingSweptDoesNothingAndEffectsAreReused) {
    Board b;
    board->Render(b);
    // Something was placed but no line was swept, so no copy may even be created, let alone shown.
    Core::ClearInfo none;
    none.placed = 1;
    board->PlayClear(b, Piece(Shapes::Get("dot-0"), 0), 0, 0, none);
    EXPECT_EQ(board->ActiveEffectCount(), 0);
    EXPECT_EQ(board->fxLayer->ChildCount(), 0u);

    Board before;
    before.Load("0000000." + std::string(56, '.'));
    // The second clear starts after the first has released its copies. Eight children after two
    // clears of eight cells mean that the second used the same ones again.
    for (int round = 0; round < 2; ++round) {
        Board after = before.Clone();
        const Piece dot(Shapes::Get("dot-0"), 0);
        board->PlayClear(before, dot, 0, 7, after.Place(dot, 0, 7));
        app.RunFor(1.0f);
    }
    EXPECT_EQ(board->fxLayer->ChildCount(), 8u);
    EXPECT_EQ(board->ActiveEffectCount(), 0);
}

TEST_F(BoardViewTest, PickAndThawPlayTheirCopiesAndRelease) {
    Board before;
    before.Load("iiii" + std::string(60, '.'));
    board->Render(before);
    board->PlayPick(before, 0);
    EXPECT_EQ(burst->Live().size(), 8u);
    board->PlayThaw(before, 0b1110);
    // One copy for the picked cell and three for thawed cells 1, 2 and 3. No frame has run, so the
    // pick is still playing.
    EXPECT_EQ(board->ActiveEffectCount(), 4);
    EXPECT_EQ(burst->Live().size(), 8u + 2u);  // flakes for the even cell 2 only
    // Fetched before the copy rises, because EffectAt would not find it once it had left its cell.
    Node* rising = EffectAt(3)->GetNode();
    const float startY = rising->LocalPosition().y;
    app.RunFor(0.3f);
    EXPECT_GT(rising->LocalPosition().y, startY);
    app.RunFor(0.4f);
    EXPECT_EQ(board->ActiveEffectCount(), 0);
}

// The end position is compared exactly, so a shake may leave no small offset behind. A shake that
// held on to its old home would pull the board back from the place the layout gave it.
TEST_F(BoardViewTest, ShakeReturnsHomeAndAdoptsANewLayoutPosition) {
    Node* rt = board->GetNode();
    const Vec2 home = rt->AnchoredPosition();
    board->Shake(20.0f);
    app.RunFor(0.1f);
    EXPECT_NE(rt->AnchoredPosition(), home);
    app.RunFor(0.4f);
    EXPECT_EQ(rt->AnchoredPosition(), home);

    // A new layout moves the board mid-shake: that place becomes home.
    board->Shake(20.0f);
    app.RunFor(0.1f);
    const Vec2 moved{0.0f, 200.0f};
    rt->SetAnchoredPosition(moved);
    app.RunFor(0.5f);
    EXPECT_EQ(rt->AnchoredPosition(), moved);
}

TEST_F(BoardViewTest, HighlightBreathesFilledBlocksUntilTurnedOff) {
    Board b;
    b.Load("0" + std::string(63, '.'));
    board->Render(b);
    board->HighlightFilled(b, true);
    float smallest = 1.0f;
    // The smallest scale over 48 frames catches the bottom of the breath, near 0.94, without
    // needing to know the frame it falls on.
    for (int f = 0; f < 48; ++f) {
        app.Step();
        smallest = std::min(smallest, board->BlockAt(0)->GetNode()->LocalScale().x);
    }
    EXPECT_NEAR(smallest, 0.94f, 0.005f);
    // Turning it off may come at whatever point of the breath, so one frame has to bring the block
    // straight back to full size.
    board->HighlightFilled(b, false);
    app.Step();
    EXPECT_FLOAT_EQ(board->BlockAt(0)->GetNode()->LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace Rimefold
