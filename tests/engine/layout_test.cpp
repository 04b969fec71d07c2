/*
 * Checks node geometry as numbers: anchors, pivots, offsets, scale and rotation go in, and sizes,
 * world points and corners come out. The fixture's root makes parent-local and world points equal,
 * so expected values can be worked out by hand. No test steps a frame, so getters must give
 * current results straight after a setter. The later tests cover reparenting, sibling order and
 * lookup by path.
 */
#include <gtest/gtest.h>

#include "engine/node.h"
#include "engine/scene.h"

namespace Rimefold {
namespace {

constexpr float Tol = 1e-3f;

// Compares each axis with a small tolerance, because rotation and scale leave rounding errors that
// an exact comparison would reject.
void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, Tol);
    EXPECT_NEAR(actual.y, expected.y, Tol);
}

// A root 1000 × 500 with its pivot at the bottom-left corner placed at the origin,
// so parent-local points and world points are the same numbers.
class LayoutTest : public ::testing::Test {
protected:
    LayoutTest() {
        root = scene.CreateRoot("Root");
        root->SetPivot({0, 0});
        root->SetSizeDelta({1000, 500});
    }
    Scene scene;
    Node* root = nullptr;
};

// The first five vectors are inputs and the last two are the expected results. The table fills
// them by position, so a new field must be added to each row in the same place.
struct AnchorCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vec2 size, worldPivot;
};

TEST_F(LayoutTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
    // Size is the anchor span times the parent size, plus sizeDelta; the pivot lands at the same
    // fraction of that span, plus anchoredPosition. For the top-edge row the span is 1000 × 0, so
    // the size is 1000 × 80 and the pivot sits at x = 0.5 × 1000 and y = 500 - 30 = 470.
    const AnchorCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {100, 50}, {500, 250}},
        {"corner anchor, corner pivot", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {100, 50}, {990, 480}},
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {960, 480}, {500, 250}},
        {"horizontal stretch, top edge", {0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {0, 80}, {1000, 80}, {500, 470}},
        {"pivot off centre shifts the anchor point", {0, 0}, {1, 0}, {0.25f, 0}, {0, 0}, {0, 10}, {1000, 10}, {250, 0}},
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = root->AddChild(c.name);
        n->SetAnchors(c.anchorMin, c.anchorMax);
        n->SetPivot(c.pivot);
        n->SetAnchoredPosition(c.anchoredPosition);
        n->SetSizeDelta(c.sizeDelta);
        ExpectNear(n->Size(), c.size);
        ExpectNear(n->WorldPosition().XY(), c.worldPivot);
    }
}

TEST_F(LayoutTest, OffsetsAreTheEdgesRelativeToTheAnchors) {
    Node* n = root->AddChild("Panel");
    n->SetAnchors({0, 0}, {1, 1});
    n->SetPivot({0.5f, 0.5f});
    // Offsets are measured inwards from the parent's corners here: the lower corner is (20, 30)
    // and the upper one (1000 - 40, 500 - 10) = (960, 490), which leaves 940 × 460.
    n->SetOffsetMin({20, 30});
    n->SetOffsetMax({-40, -10});
    ExpectNear(n->OffsetMin(), {20, 30});
    ExpectNear(n->OffsetMax(), {-40, -10});
    ExpectNear(n->Size(), {940, 460});
    // Corner 0 is the bottom-left and corner 2 the top-right, the two that the offsets move.
    const auto corners = n->WorldCorners();
    ExpectNear(corners[0], {20, 30});
    ExpectNear(corners[2], {960, 490});

    // Setting one edge keeps the other where it was.
    n->SetOffsetMin({0, 0});
    ExpectNear(n->OffsetMax(), {-40, -10});
    ExpectNear(n->WorldCorners()[0], {0, 0});
}

TEST_F(LayoutTest, ChildrenFollowAParentThatResizes) {
    Node* panel = root->AddChild("Panel");
    panel->StretchToParent();
    Node* badge = panel->AddChild("Badge");
    badge->SetAnchors({1, 1}, {1, 1});
    badge->SetSizeDelta({10, 10});
    ExpectNear(badge->WorldPosition().XY(), {1000, 500});
    // Only the root is touched. The badge hangs on the panel's top-right corner, so its new
    // position shows that the resize passes through two levels.
    root->SetSizeDelta({600, 300});
    ExpectNear(badge->WorldPosition().XY(), {600, 300});
    ExpectNear(panel->Size(), {600, 300});
}

TEST_F(LayoutTest, LocalPositionAndAnchoredPositionAgree) {
    Node* n = root->AddChild("N");
    n->SetAnchors({1, 0}, {1, 0});
    // The anchor is the root's bottom-right corner (1000, 0), so local x = 700 reads as 700 - 1000
    // = -300. World x = 10 below gives -990 in the same way.
    n->SetLocalPosition({700, 100, 5});
    ExpectNear(n->AnchoredPosition(), {-300, 100});
    EXPECT_FLOAT_EQ(n->LocalPosition().z, 5);
    n->SetWorldPosition({10, 20, 0});
    ExpectNear(n->AnchoredPosition(), {-990, 20});
}

TEST_F(LayoutTest, ConversionsRoundTripThroughScaleAndRotation) {
    Node* board = root->AddChild("Board");
    board->SetSizeDelta({200, 200});
    board->SetAnchoredPosition({100, 50});
    board->SetLocalScale(2.0f);
    board->SetRotation(90.0f);
    // Board pivot at world (600, 300); local +x maps to world +y (counter-clockwise), doubled.
    ExpectNear(board->LocalToWorld({10, 0}).XY(), {600, 320});
    ExpectNear(board->LocalToWorld({0, 10}).XY(), {580, 300});
    // The inverse by hand: (580, 320) is (-20, 20) from the pivot, turning back by 90 degrees
    // gives (20, 20), and halving gives (10, 10).
    const std::optional<Vec2> back = board->ScreenToLocal({580, 320});
    ASSERT_TRUE(back);
    ExpectNear(*back, {10, 10});

    // A second level makes the conversion undo the board's scale and rotation as well as the
    // cell's own offset.
    Node* cell = board->AddChild("Cell");
    cell->SetSizeDelta({20, 20});
    cell->SetAnchoredPosition({-35, 35});
    const Vec2 world = cell->LocalToWorld({3, 4}).XY();
    const std::optional<Vec2> local = cell->WorldToLocal(Vec3{world});
    ASSERT_TRUE(local);
    ExpectNear(*local, {3, 4});
    EXPECT_TRUE(cell->ContainsScreenPoint(world));
}

TEST_F(LayoutTest, AZeroScaleCannotConvertPointsBack) {
    Node* n = root->AddChild("Collapsed");
    // With x scaled to zero, many local points share one world point, so there is no inverse. The
    // point tested is the node's own position, so the refusal cannot come from a miss.
    n->SetLocalScale(Vec3{0, 1, 1});
    EXPECT_FALSE(n->ScreenToLocal({500, 250}));
    EXPECT_FALSE(n->ContainsScreenPoint({500, 250}));
}

TEST_F(LayoutTest, ReparentingKeepsTheWorldPlacement) {
    Node* a = root->AddChild("A");
    a->SetAnchoredPosition({-200, 0});
    a->SetLocalScale(0.5f);
    a->SetRotation(30.0f);
    Node* piece = a->AddChild("Piece");
    piece->SetAnchoredPosition({40, 10});
    piece->SetRotation(15.0f);
    Node* layer = root->AddChild("Layer");
    layer->StretchToParent();

    const auto before = piece->WorldCorners();
    // The true argument asks for the world placement to be kept, so the local values must absorb
    // what the old parent gave: rotation 30 + 15 = 45 and scale 0.5, as the new layer has neither.
    piece->SetParent(layer, true);
    const auto after = piece->WorldCorners();
    for (int i = 0; i < 4; ++i) ExpectNear(after[static_cast<size_t>(i)], before[static_cast<size_t>(i)]);
    EXPECT_NEAR(piece->Rotation(), 45.0f, Tol);
    EXPECT_NEAR(piece->LocalScale().x, 0.5f, Tol);
    EXPECT_EQ(piece->Parent(), layer);
    EXPECT_EQ(a->ChildCount(), 0u);
}

TEST_F(LayoutTest, ReparentingUnderADescendantIsRefused) {
    Node* a = root->AddChild("A");
    Node* b = a->AddChild("B");
    // Accepting this would make a loop of a and b cut off from the root, so the call must leave
    // both parents as they were.
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), root);
    EXPECT_EQ(b->Parent(), a);
}

TEST_F(LayoutTest, SiblingOrderAndFind) {
    Node* first = root->AddChild("First");
    Node* second = root->AddChild("Second");
    Node* third = root->AddChild("Third");
    third->AddChild("Deep")->AddChild("Leaf");
    // The order becomes Second, Third, First; moving Third to the front then gives Third, Second,
    // First.
    first->SetAsLastSibling();
    EXPECT_EQ(root->Child(0), second);
    EXPECT_EQ(root->Child(2), first);
    third->SetAsFirstSibling();
    EXPECT_EQ(third->SiblingIndex(), 0);
    EXPECT_EQ(second->SiblingIndex(), 1);
    EXPECT_EQ(scene.Find("Root/Third/Deep/Leaf"), root->FindInDescendants("Leaf"));
    // A path must name each level, so leaving out Deep finds nothing, while FindInDescendants
    // reaches Leaf by name alone.
    EXPECT_EQ(scene.Find("Root/Third/Leaf"), nullptr);
    EXPECT_EQ(root->Find("Third/Deep")->Path(), "Root/Third/Deep");
}

}  // namespace
}  // namespace Rimefold
