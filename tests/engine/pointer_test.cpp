/*
 * Checks how pointer input reaches components: which node a screen point hits, which ancestor
 * takes each event, and when a press ends as a click or a drag. Tests build boxes under one
 * canvas, run a frame with Ready(), then either call PointerDispatcher::HitTest directly or send
 * presses through the headless app. Probes on the nodes append to the fixture's journal, and the
 * tests compare its order with the expected one. Polled state in Input is checked the same way,
 * frame by frame.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "backends/headless/headless_app.h"
#include "engine/button.h"
#include "engine/group.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/pointer_dispatcher.h"
#include "engine/scene.h"

namespace Rimefold {
namespace {

// Takes the pointer kinds it is given and writes "<tag>:<kind>" for each event.
class Probe : public Behaviour {
public:
    Probe(std::vector<std::string>* journal, std::string tag, std::set<PointerEventKind> kinds)
        : journal_(journal), tag_(std::move(tag)), kinds_(std::move(kinds)) {}
    // A kind left out of the set is declined, so the event goes on to an ancestor. The bubbling
    // test depends on this to split one tap between two nodes.
    bool Handles(PointerEventKind kind) const override { return kinds_.count(kind) != 0; }
    void OnPointerDown(const PointerEvent&) override { Note("down"); }
    void OnPointerUp(const PointerEvent&) override { Note("up"); }
    void OnPointerClick(const PointerEvent&) override { Note("click"); }
    void OnBeginDrag(const PointerEvent&) override { Note("begin"); }
    void OnDrag(const PointerEvent& e) override {
        Note("drag");
        lastDrag = e.position;
    }
    void OnEndDrag(const PointerEvent&) override { Note("end"); }
    void OnPointerExit(const PointerEvent&) override { Note("exit"); }
    Vec2 lastDrag;

private:
    void Note(const char* what) { journal_->push_back(tag_ + ":" + what); }
    // Points at the fixture's list, so probes on different nodes share one journal and their
    // relative order can be checked.
    std::vector<std::string>* journal_;
    std::string tag_;
    std::set<PointerEventKind> kinds_;
};

using Kinds = std::set<PointerEventKind>;
using Lines = std::vector<std::string>;
constexpr auto Down = PointerEventKind::Down;
constexpr auto Up = PointerEventKind::Up;
constexpr auto Click = PointerEventKind::Click;
constexpr auto Drag = PointerEventKind::Drag;
constexpr auto BeginDrag = PointerEventKind::BeginDrag;
constexpr auto EndDrag = PointerEventKind::EndDrag;
constexpr auto Exit = PointerEventKind::Exit;

// A 540 × 960 screen; the canvas is 1080 × 1920 units at scale 0.5.
class PointerTest : public ::testing::Test {
protected:
    PointerTest() { ui = app.GetScene().CreateCanvas("UI"); }

    // An empty position puts the box in the middle of its parent. Sizes are canvas units: a 400 ×
    // 400 box on the canvas covers 200 × 200 screen points, x 170 to 370 and y 380 to 580.
    Node* Box(Node* parent, const char* name, Vec2 position, Vec2 size) {
        Node* n = parent->AddChild(name);
        n->SetAnchoredPosition(position);
        n->SetSizeDelta(size);
        n->AddComponent<Image>();
        return n;
    }
    void Ready() { app.Step(); }
    // Empties the journal while returning it, so a second call would give just the events noted
    // since the first.
    Lines Take() { return std::exchange(journal, {}); }

    HeadlessApp app;
    Node* ui = nullptr;
    std::vector<std::string> journal;
    const Vec2 centre{270, 480};
};

TEST_F(PointerTest, TheTopmostOfOverlappingSiblingsIsHitAndOrderCanChange) {
    Node* below = Box(ui, "Below", {}, {400, 400});
    Node* above = Box(ui, "Above", {}, {400, 400});
    Ready();
    EXPECT_EQ(PointerDispatcher::HitTest(app.GetScene(), centre), above);
    // No frame runs between the reorder and the next hit test, so the new sibling order has to
    // count at once.
    below->SetAsLastSibling();
    EXPECT_EQ(PointerDispatcher::HitTest(app.GetScene(), centre), below);
    EXPECT_EQ(PointerDispatcher::HitTest(app.GetScene(), {5, 5}), nullptr);
}

TEST_F(PointerTest, WhatThePointerPassesThrough) {
    struct Case {
        const char* name;
        bool wholeSubtree;  // the cover's child is passed through as well
        void (*setUp)(Node* cover);
    };
    const Case cases[] = {
        {"image not a target", false, [](Node* c) { c->GetComponent<Image>()->raycastTarget = false; }},
        {"group that does not block", true, [](Node* c) { c->AddComponent<Group>()->blocksPointers = false; }},
        {"inactive node", true, [](Node* c) { c->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* back = Box(ui, "Back", {}, {400, 400});
        Node* cover = Box(ui, "Cover", {}, {400, 400});
        Node* child = Box(cover, "CoverChild", {}, {100, 100});
        c.setUp(cover);
        Ready();
        // When just the cover's own image is passed through, its child is still a target and lies
        // on top. When the whole subtree is, the hit falls to the box behind.
        EXPECT_EQ(PointerDispatcher::HitTest(app.GetScene(), centre), c.wholeSubtree ? back : child);
        // With the child gone, only the cover could still stop the pointer, so each case must now
        // reach the back box.
        child->Destroy();
        EXPECT_EQ(PointerDispatcher::HitTest(app.GetScene(), centre), back);
        // Leaves the canvas empty for the next case, whose boxes take the same place and names.
        back->Destroy();
        cover->Destroy();
    }
}

TEST_F(PointerTest, ATransparentImageStillCatchesThePointer) {
    Box(ui, "Back", {}, {400, 400});
    Node* blocker = Box(ui, "Blocker", {}, {400, 400});
    // Alpha has no say in hit testing; a node is let through by raycastTarget, as the cases above
    // show.
    blocker->GetComponent<Image>()->color.a = 0;
    Ready();
    EXPECT_EQ(PointerDispatcher::HitTest(app.GetScene(), centre), blocker);
}

TEST_F(PointerTest, HitTestFollowsRotationAndScale) {
    Node* bar = Box(ui, "Bar", {}, {800, 40});
    bar->SetRotation(90);
    Ready();
    // The bar is 400 × 20 points on screen. Turned by 90 degrees it reaches 200 points above the
    // centre but only 10 to the side, so 150 up hits and 150 right misses.
    EXPECT_EQ(PointerDispatcher::HitTest(app.GetScene(), centre + Vec2{0, 150}), bar);
    EXPECT_EQ(PointerDispatcher::HitTest(app.GetScene(), centre + Vec2{150, 0}), nullptr);
    // At a quarter scale the bar reaches 50 points up, so the point 150 above the centre now
    // misses.
    bar->SetLocalScale(0.25f);
    EXPECT_EQ(PointerDispatcher::HitTest(app.GetScene(), centre + Vec2{0, 150}), nullptr);
}

TEST_F(PointerTest, EventsBubbleToTheNearestAncestorThatTakesThem) {
    Node* card = Box(ui, "Card", {}, {600, 600});
    card->AddComponent<Probe>(&journal, "card", Kinds{Down, Up, Click});
    Node* row = Box(card, "Row", {}, {500, 100});
    row->AddComponent<Probe>(&journal, "row", Kinds{Click});
    Node* label = row->AddChild("Label");
    label->SetSizeDelta({200, 80});
    // The label is the topmost target but has no probe, so each event starts here and has to
    // climb.
    label->AddComponent<Label>()->raycastTarget = true;
    Ready();
    app.Tap(centre);
    // The row takes clicks alone, so down and up pass it and reach the card. The click stops at
    // the row, though the card takes clicks too.
    EXPECT_EQ(Take(), (Lines{"card:down", "card:up", "row:click"}));
}

TEST_F(PointerTest, ButtonsClickOnlyWhenInteractableUpTheTree) {
    Node* panel = ui->AddChild("Panel");
    panel->StretchToParent();
    Group* group = panel->AddComponent<Group>();
    Node* node = Box(panel, "Button", {}, {300, 120});
    Button* button = node->AddComponent<Button>();
    int clicks = 0;
    Subscription s = button->onClick.Subscribe([&] { ++clicks; });
    Node* behind = Box(ui, "Behind", {}, {300, 120});
    // Puts the probe underneath the panel at the button's own place and size, so it would record a
    // click if the button let a tap through.
    behind->SetAsFirstSibling();
    behind->AddComponent<Probe>(&journal, "behind", Kinds{Click});
    Ready();

    app.Tap("UI/Panel/Button");
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    app.Tap("UI/Panel/Button");
    // Moves the block from the button to its group. With the button's own flag back on, the third
    // tap shows that an ancestor group alone can refuse the click.
    group->interactable = false;
    button->interactable = true;
    app.Tap("UI/Panel/Button");
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(journal.empty());  // a disabled button still shields what lies behind it
    group->interactable = true;
    app.Tap("UI/Panel/Button");
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerTest, ReleasingElsewhereIsNoClick) {
    Node* a = Box(ui, "A", {-300, 0}, {200, 200});
    a->AddComponent<Probe>(&journal, "a", Kinds{Down, Up, Click, Exit});
    Box(ui, "B", {300, 0}, {200, 200});
    Ready();
    app.Press(HeadlessApp::CenterOf(*a));
    app.Release(HeadlessApp::CenterOf(*app.Find("UI/B")));
    // The up goes to the node that was pressed, although the pointer is over B by then, and the
    // exit follows it.
    EXPECT_EQ(Take(), (Lines{"a:down", "a:up", "a:exit"}));
}

TEST_F(PointerTest, DragsAreCapturedByThePressedHandlerAndCancelTheClick) {
    Node* tray = Box(ui, "Tray", {0, -600}, {1080, 400});
    auto* probe = tray->AddComponent<Probe>(&journal, "tray", Kinds{Down, Up, Click, BeginDrag, Drag, EndDrag});
    Node* top = Box(ui, "Top", {0, 500}, {1080, 400});  // the finger ends over another graphic
    Ready();
    const Vec2 from = HeadlessApp::CenterOf(*tray);
    const Vec2 to = HeadlessApp::CenterOf(*top);
    app.Drag(from, to, 4);
    const Lines lines = Take();
    EXPECT_EQ(lines.front(), "tray:down");
    EXPECT_EQ(lines[1], "tray:begin");
    // Four steps give four drag events, all sent to the tray although the path leaves it: the tray
    // spans y 80 to 280 and the drag ends at 730.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "tray:drag"), 4);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "tray:click"), 0);
    EXPECT_EQ(lines.back(), "tray:end");
    EXPECT_NEAR(probe->lastDrag.y, to.y, 1e-3);
}

TEST_F(PointerTest, MovesWithinTheThresholdStayATap) {
    Node* cell = Box(ui, "Cell", {}, {300, 300});
    cell->AddComponent<Probe>(&journal, "cell", Kinds{Click, BeginDrag, Drag});
    Ready();
    app.Press(centre);
    // Half the threshold is real movement but too little for a drag. The probe takes BeginDrag and
    // Drag, so a drag started too early would show in the journal.
    app.MoveTo(centre + Vec2{Input::DragThreshold() * 0.5f, 0});
    app.Release(centre + Vec2{Input::DragThreshold() * 0.5f, 0});
    EXPECT_EQ(Take(), (Lines{"cell:click"}));
}

TEST_F(PointerTest, ASecondFingerIsIgnoredWhileTheFirstIsDown) {
    Node* cell = Box(ui, "Cell", {}, {300, 300});
    cell->AddComponent<Probe>(&journal, "cell", Kinds{Down, Up});
    Ready();
    // The last field tells the fingers apart. Finger 2 goes down and up entirely inside finger 1's
    // press, and all four events are handled in one Step, so heeding it would add a second down
    // and up.
    app.Backend().Queue({InputEventKind::PointerDown, centre, 1});
    app.Backend().Queue({InputEventKind::PointerDown, centre, 2});
    app.Backend().Queue({InputEventKind::PointerUp, centre, 2});
    app.Backend().Queue({InputEventKind::PointerUp, centre, 1});
    app.Step();
    EXPECT_EQ(Take(), (Lines{"cell:down", "cell:up"}));
}

TEST_F(PointerTest, PolledKeysAndPointerEdgesLastOneFrame) {
    Ready();
    // Only queued here; it arrives in the same frame as the press below, so both edges can be read
    // together.
    app.Backend().Queue({InputEventKind::Back, {}, 0});
    app.Press({100, 200});
    EXPECT_TRUE(Input::BackPressed());
    EXPECT_TRUE(Input::PointerWentDown());
    EXPECT_TRUE(Input::PointerHeld());
    app.MoveTo({300, 210});
    EXPECT_FALSE(Input::BackPressed());
    EXPECT_FALSE(Input::PointerWentDown());
    EXPECT_EQ(Input::PointerPosition(), (Vec2{300, 210}));
    app.Release({300, 210});
    EXPECT_TRUE(Input::PointerWentUp());
    EXPECT_FALSE(Input::PointerHeld());
    // The release edge needs one more frame to clear, whereas PointerHeld is a state and was
    // already false in the release frame.
    app.Step();
    EXPECT_FALSE(Input::PointerWentUp());
}

TEST_F(PointerTest, AHandlerDestroyedMidPressGetsNothingMore) {
    Node* cell = Box(ui, "Cell", {}, {300, 300});
    cell->AddComponent<Probe>(&journal, "cell", Kinds{Down, Up, Click});
    Ready();
    app.Press(centre);
    // The node goes while it is the pressed handler, so the release must find nobody to tell:
    // neither an up nor a click is noted.
    cell->Destroy();
    app.Release(centre);
    EXPECT_EQ(Take(), (Lines{"cell:down"}));
}

}  // namespace
}  // namespace Rimefold
