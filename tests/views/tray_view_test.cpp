/*
 * Plays pointer gestures on the tray through the headless app and checks the events, sounds and
 * piece positions that follow. A test puts a session on board and tray, subscribes with Listen,
 * then presses, moves and releases at points computed from the layout. Events are only recorded:
 * nothing here passes a drop on to the session, so the board stays as it was dealt. Other tests
 * read scale, position and opacity after a resize or partway through an animation.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "views_fixture.h"

namespace Rimefold {
namespace {

using Hover = std::tuple<int, int, int>;

class TrayViewTest : public ViewsTest {
protected:
    // Call this before the gesture, since events are recorded from here on. The subscriptions are
    // members declared after the vectors, so they are destroyed before the vectors their handlers
    // write to.
    void Listen() {
        drops = tray->Dropped.Subscribe([this](int s, int r, int c) { dropped.emplace_back(s, r, c); });
        hovers = tray->Hovering.Subscribe([this](int s, int r, int c) { hovered.emplace_back(s, r, c); });
        taps = tray->SlotTapped.Subscribe([this](int s) { tapped.push_back(s); });
    }
    // The pointer position that puts the piece's top-left cell over the centre of (row, col).
    Vec2 FingerFor(int slot, int row, int col) const {
        const PieceView* piece = tray->PieceAt(slot);
        // Works backwards from the target cell. For a three-wide piece at row 4, column 2 the cell
        // centre is (390, 1270) and Offset(0, 0) is (-100, 0), so the finger belongs at x = 490,
        // and at y = 1270 less the lift.
        return CellScreen(row, col) - piece->Offset(0, 0) - Vec2{0.0f, TrayView::Lift()};
    }
    // The slot centres lie at x = 240, 540 and 840, all at y = 460.
    static Vec2 SlotCentre(int i) { return {TrayCentre.x + 300.0f * static_cast<float>(i - 1), TrayCentre.y}; }

    std::vector<Hover> dropped;
    std::vector<Hover> hovered;
    std::vector<int> tapped;
    Subscription drops;
    Subscription hovers;
    Subscription taps;
};

TEST_F(TrayViewTest, DraggingOntoTheBoardDropsTheSlotAtTheCellUnderTheLiftedPiece) {
    Play(SessionWith(std::string(64, '.'), {"dot-0", "trio-0", "cube-0"}));
    Listen();
    app.Drag(SlotCentre(1), FingerFor(1, 4, 2));
    EXPECT_EQ(dropped, (std::vector<Hover>{{1, 4, 2}}));
    ASSERT_FALSE(hovered.empty());
    // The release adds a last hover of (-1, -1) that clears the preview, so the target cell is the
    // entry before it.
    EXPECT_EQ(hovered[hovered.size() - 2], (Hover{1, 4, 2}));
    EXPECT_EQ(hovered.back(), (Hover{1, -1, -1}));
    // The dropped piece stays hidden in its slot and does not spring back.
    EXPECT_FALSE(tray->PieceAt(1)->Rect()->ActiveSelf());
    EXPECT_FALSE(tray->IsDragging());
    EXPECT_EQ(SoundCount(Sfx::Lift), 1);
    EXPECT_EQ(vibrations, (std::vector<HapticStrength>{HapticStrength::Light}));
}

TEST_F(TrayViewTest, ThePieceSnapsByItsTopLeftCellWithinHalfACell) {
    Play(SessionWith(std::string(64, '.'), {"dot-0", "", ""}));
    Listen();
    app.Press(SlotCentre(0));
    // Cells are 100 wide, so the snap changes at 50: 49 to the right still means column 3, and 51
    // means column 4. Going down, 49 keeps row 3 and 51 reaches row 4, because y points up while
    // rows count downwards.
    app.MoveTo(FingerFor(0, 3, 3) + Vec2{49.0f, 0.0f});
    app.MoveTo(FingerFor(0, 3, 3) + Vec2{51.0f, -49.0f});
    app.MoveTo(FingerFor(0, 3, 3) + Vec2{51.0f, -51.0f});
    EXPECT_EQ(hovered, (std::vector<Hover>{{0, 3, 3}, {0, 3, 4}, {0, 4, 4}}));
    // The piece floats at full board size above the finger.
    const Node* rt = tray->PieceAt(0)->Rect();
    EXPECT_FLOAT_EQ(rt->LocalScale().x, 1.0f);
    EXPECT_NEAR(rt->WorldPosition().y, FingerFor(0, 3, 3).y - 51.0f + TrayView::Lift(), 0.01f);
    app.Release(FingerFor(0, 3, 3) + Vec2{51.0f, -51.0f});
    EXPECT_EQ(dropped, (std::vector<Hover>{{0, 4, 4}}));
}

TEST_F(TrayViewTest, AReleaseOffTheBoardOrOverAFilledPlaceSpringsBack) {
    std::string layout(64, '.');
    layout[0] = '3';
    Play(SessionWith(layout, {"dot-0", "trio-0", ""}));
    Listen();
    // Read before the drag, because a lifted piece is scaled up to board size.
    const float fit = tray->FitScale(*tray->PieceAt(1));

    app.Drag(SlotCentre(1), SlotCentre(1) + Vec2{0.0f, 150.0f});  // still below the board
    // Cell (0, 0) holds a block, so even an exact aim at it is refused with the same sound as a
    // miss.
    app.Drag(SlotCentre(0), FingerFor(0, 0, 0));                   // over the filled cell
    EXPECT_TRUE(dropped.empty());
    EXPECT_EQ(SoundCount(Sfx::Nope), 2);
    for (const Played& p : sounds) {
        if (p.sfx == Sfx::Nope) {
            EXPECT_FLOAT_EQ(p.volume, 0.6f);
        }
    }
    // The way back is animated; position and scale are compared once it has had time to end.
    app.RunFor(0.3f);
    for (int slot : {0, 1}) {
        const Node* rt = tray->PieceAt(slot)->Rect();
        EXPECT_TRUE(rt->ActiveSelf());
        // While dragged, the piece hangs under the drag layer, so returning it includes giving it
        // back to its slot.
        EXPECT_EQ(rt->Parent(), tray->Slot(slot));
        EXPECT_NEAR(rt->AnchoredPosition().x, 0.0f, 0.01f);
        EXPECT_NEAR(rt->AnchoredPosition().y, 0.0f, 0.01f);
    }
    EXPECT_FLOAT_EQ(tray->PieceAt(1)->Rect()->LocalScale().x, fit);
}

TEST_F(TrayViewTest, APressTakesTheHorizontallyNearestOccupiedSlot) {
    Play(SessionWith(std::string(64, '.'), {"dot-0", "", "cube-0"}));
    struct Case {
        float x;
        int slot;
    };
    const Case cases[] = {
        {240.0f, 0},
        {380.0f, 0},   // between slot 0 and the empty middle slot
        {415.0f, 0},   // 175 from slot 0: within 0.6 slot widths (180)
        {425.0f, -1},  // 185 from slot 0, 415 from slot 2: nothing
        {540.0f, -1},
        {665.0f, 2},
        {1000.0f, 2},
    };
    for (const Case& c : cases) {
        // Distance is measured along x from the slot centres 240, 540 and 840. For example 665 is
        // 175 from slot 2, inside the 180 limit, while 540 is 300 from both occupied slots and so
        // picks nothing.
        EXPECT_EQ(tray->SlotAt({c.x, TrayCentre.y}), c.slot) << c.x;
        EXPECT_EQ(tray->SlotAt({c.x, TrayCentre.y + 400.0f}), c.slot) << "height does not matter, x " << c.x;
    }
}

TEST_F(TrayViewTest, WidePiecesShrinkToFitTheirSlot) {
    // Set before Play, so that the pieces are fitted to these slots when they are drawn.
    trayNode->SetSizeDelta({750.0f, 300.0f});  // slots of 250: at most 230 wide
    Play(SessionWith(std::string(64, '.'), {"dot-0", "trio-0", "penta-0"}));
    EXPECT_FLOAT_EQ(tray->PieceAt(0)->Rect()->LocalScale().x, 0.55f);
    EXPECT_FLOAT_EQ(tray->PieceAt(1)->Rect()->LocalScale().x, 0.55f);
    // Five cells of 100 at the usual 0.55 would be 275 wide, over the 230 allowed, so the scale
    // falls to 0.46. The trio needs just 165 and keeps 0.55.
    EXPECT_FLOAT_EQ(tray->PieceAt(2)->Rect()->LocalScale().x, 0.55f * 230.0f / 275.0f);
}

TEST_F(TrayViewTest, TallPiecesShrinkToKeepClearOfTheBoardAndTheBoosters) {
    trayNode->SetSizeDelta({1000.0f, 300.0f});  // slots 300 high: at most 240 tall
    Play(SessionWith(std::string(64, '.'), {"trio-1", "penta-1", "block-0"}));
    EXPECT_FLOAT_EQ(tray->PieceAt(0)->Rect()->LocalScale().x, 0.55f);
    // The upright five-cell piece would be 275 tall, over the limit of 240, so its scale becomes
    // 0.48.
    EXPECT_FLOAT_EQ(tray->PieceAt(1)->Rect()->LocalScale().x, 0.55f * 240.0f / 275.0f);
    EXPECT_FLOAT_EQ(tray->PieceAt(2)->Rect()->LocalScale().x, 0.55f);
}

TEST_F(TrayViewTest, APieceThatFitsNowhereIsDimmedButCanStillBeDragged) {
    // Every row is full but for two cells apart, so only a dot fits.
    std::string layout;
    // Even rows are open at columns 0 and 3, odd rows at 5 and 7. No two open cells touch sideways
    // or up and down, so a two-cell piece has no place in either direction.
    for (int r = 0; r < 8; ++r) layout += r % 2 == 0 ? ".00.0000" : "00000.0.";
    Play(SessionWith(layout, {"dot-0", "duo-0", ""}));
    EXPECT_FLOAT_EQ(tray->PieceAt(0)->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(tray->PieceAt(1)->Alpha(), 0.4f);
    app.Press(SlotCentre(1));
    EXPECT_TRUE(tray->IsDragging());
    // Lifting brings back full opacity; the release below, away from the board, dims the piece
    // again at once.
    EXPECT_FLOAT_EQ(tray->PieceAt(1)->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(tray->PieceAt(1)->BlockImage(0)->color.a, 1.0f);
    app.Release(SlotCentre(1));
    EXPECT_FLOAT_EQ(tray->PieceAt(1)->Alpha(), 0.4f);
}

TEST_F(TrayViewTest, DeactivatingMidDragReturnsThePieceAndClearsThePreview) {
    Play(SessionWith(std::string(64, '.'), {"dot-0", "", ""}));
    Listen();
    app.Press(SlotCentre(0));
    app.MoveTo(FingerFor(0, 2, 2));
    ASSERT_EQ(hovered.back(), (Hover{0, 2, 2}));
    // Switching the tray off ends the drag as a cancel: the preview is cleared and the piece goes
    // home without the refusal sound.
    trayNode->SetActive(false);
    EXPECT_FALSE(tray->IsDragging());
    EXPECT_EQ(hovered.back(), (Hover{0, -1, -1}));
    EXPECT_EQ(tray->PieceAt(0)->Rect()->Parent(), tray->Slot(0));
    EXPECT_EQ(SoundCount(Sfx::Nope), 0);
    // The pointer was still down, so this late release must not count as a drop.
    app.Release(FingerFor(0, 2, 2));
    EXPECT_TRUE(dropped.empty());
}

TEST_F(TrayViewTest, TearingTheSceneDownMidDragLeavesTheLostPieceAlone) {
    Play(SessionWith(std::string(64, '.'), {"dot-0", "", ""}));
    Listen();
    app.Press(SlotCentre(0));
    app.MoveTo(FingerFor(0, 2, 2));
    // The drag layer, holding the lifted piece, goes before the tray does.
    tray->dragLayer->Destroy();
    trayNode->SetActive(false);
    // The lifted piece was destroyed together with the layer, so the checks stay with the tray's
    // own state and do not touch the piece.
    EXPECT_FALSE(tray->IsDragging());
    EXPECT_EQ(hovered.back(), (Hover{0, -1, -1}));
}

TEST_F(TrayViewTest, SelectModeReportsTapsAndLockedIgnoresPresses) {
    Play(SessionWith(std::string(64, '.'), {"dot-0", "trio-0", "cube-0"}));
    Listen();
    // In this mode a tap reports its slot and lifts nothing.
    tray->SelectMode = true;
    app.Tap(SlotCentre(2));
    EXPECT_EQ(tapped, (std::vector<int>{2}));
    EXPECT_FALSE(tray->IsDragging());

    tray->SelectMode = false;
    tray->Locked = true;
    app.Drag(SlotCentre(0), FingerFor(0, 1, 1));
    EXPECT_TRUE(hovered.empty());
    EXPECT_TRUE(dropped.empty());
    EXPECT_EQ(SoundCount(Sfx::Lift), 0);
}

TEST_F(TrayViewTest, NewPiecesRiseIntoTheirSlotsOneAfterAnother) {
    // Does the work of Play by hand, because Play refreshes without animation and then runs a
    // frame. Here the pieces must be seen at the very start of their rise.
    session = SessionWith(std::string(64, '.'), {"dot-0", "trio-0", "cube-0"});
    board->Render(session->Board());
    tray->Bind(session.get());
    tray->Refresh(true);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(tray->PieceAt(i)->Rect()->LocalScale().x, 0.0f);
        EXPECT_FLOAT_EQ(tray->PieceAt(i)->Rect()->AnchoredPosition().y, -260.0f);
    }
    app.RunFor(0.1f);
    // The starts are staggered from left to right, so slot 0 is already larger than slot 2.
    EXPECT_GT(tray->PieceAt(0)->Rect()->LocalScale().x, tray->PieceAt(2)->Rect()->LocalScale().x);
    app.RunFor(0.5f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(tray->PieceAt(i)->Rect()->LocalScale().x, 0.55f, 1e-5f);
        EXPECT_NEAR(tray->PieceAt(i)->Rect()->AnchoredPosition().y, 0.0f, 1e-3f);
    }
}

TEST_F(TrayViewTest, PiecesFollowANewBoardCellSizeAndBounceWhenAsked) {
    Play(SessionWith(std::string(64, '.'), {"trio-0", "", ""}));
    // The grid shrinks from cells of 100 to cells of 50, so the three-cell piece becomes 150 x 50.
    // Its scale in the slot stays at 0.55.
    board->grid->SetSizeDelta({400.0f, 400.0f});
    tray->Relayout();
    const Node* rt = tray->PieceAt(0)->Rect();
    EXPECT_EQ(rt->SizeDelta(), (Vec2{150.0f, 50.0f}));
    EXPECT_FLOAT_EQ(rt->LocalScale().x, 0.55f);

    tray->Bounce(0);
    tray->Bounce(1);  // an empty slot: nothing to pop
    app.RunFor(0.1f);
    EXPECT_GT(rt->LocalScale().x, 0.56f);
    app.RunFor(0.3f);
    EXPECT_NEAR(rt->LocalScale().x, 0.55f, 1e-4f);
}

TEST_F(TrayViewTest, PieceViewDrawsItsShapeAroundItsCentre) {
    Play(SessionWith(std::string(64, '.'), {"ell-0", "", ""}));
    const PieceView* piece = tray->PieceAt(0);
    // "#./#./##": 2 wide, 3 tall, cells of the board's size.
    EXPECT_EQ(piece->Rect()->SizeDelta(), (Vec2{200.0f, 300.0f}));
    // Offsets run from the piece's centre to a cell's centre: in a 2 x 3 shape the top-left cell
    // is half a cell left and one cell up.
    EXPECT_EQ(piece->Offset(0, 0), (Vec2{-50.0f, 100.0f}));
    EXPECT_EQ(piece->Offset(2, 1), (Vec2{50.0f, -100.0f}));
    int shown = 0;
    // The piece has MaxCells images whatever its shape; those it does not need are inactive, so
    // counting active ones gives the number of cells.
    for (int i = 0; i < PieceView::MaxCells; ++i) shown += piece->BlockImage(i)->GetNode()->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 4);
    EXPECT_FALSE(piece->GemImage()->GetNode()->ActiveSelf());
}

}  // namespace
}  // namespace Rimefold
