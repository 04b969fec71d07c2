/*
 * Checks which lifecycle calls a behaviour gets, and in what order, as nodes are created, switched
 * on and off, destroyed, paused and quit. Recorder behaviours append tagged lines to one journal,
 * and a test empties it with Take before comparing the lines that follow. Step runs a whole frame,
 * while Wake only creates and enables, which lets a test stop between those stages. Small helper
 * behaviours act from inside an update or count size changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/headless_app.h"
#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace Rimefold {
namespace {

// Writes every moment it receives, tagged with its name, into a shared journal.
class Recorder : public Behaviour {
public:
    // The journal is borrowed, not owned, and is written to as late as OnDestroy, so it must
    // outlive the recorder.
    Recorder(std::vector<std::string>* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnPause() override { Note("pause"); }
    void OnResume() override { Note("resume"); }
    void OnQuit() override { Note("quit"); }

private:
    void Note(const char* moment) { journal_->push_back(tag_ + ":" + moment); }
    std::vector<std::string>* journal_;
    std::string tag_;
};

class MomentsTest : public ::testing::Test {
protected:
    // Hands over the lines and leaves the journal empty, so the next check sees only what happened
    // since. Calling it without using the result discards the setup's lines.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    std::vector<std::string> journal;  // first, so it outlives the scene's destroy moments
    HeadlessApp app;
};

using Lines = std::vector<std::string>;

TEST_F(MomentsTest, CreationWaitsForTheFrameSoBuildersCanSetFields) {
    Node* node = app.GetScene().CreateRoot("A");
    node->AddComponent<Recorder>(&journal, "a");
    EXPECT_TRUE(journal.empty());
    // The first frame runs the whole chain from create to late update; the second has only update
    // and late, so create, enable and start happen once.
    app.Step();
    EXPECT_EQ(Take(), (Lines{"a:create", "a:enable", "a:start", "a:update", "a:late"}));
    app.Step();
    EXPECT_EQ(Take(), (Lines{"a:update", "a:late"}));
}

TEST_F(MomentsTest, ActiveInHierarchyFollowsEveryAncestor) {
    Node* screen = app.GetScene().CreateRoot("Screen");
    Node* panel = screen->AddChild("Panel");
    panel->AddComponent<Recorder>(&journal, "p");
    // Creates and enables without running a frame, so start is still owed; it appears only after
    // the Step at the end of this test.
    app.GetScene().Wake();
    Take();

    screen->SetActive(false);
    EXPECT_FALSE(panel->ActiveInHierarchy());
    EXPECT_TRUE(panel->ActiveSelf());
    panel->SetActive(false);
    // The screen comes back on, but the panel is now off itself, so its effective state has not
    // changed and no enable is sent.
    screen->SetActive(true);
    EXPECT_FALSE(panel->ActiveInHierarchy());
    EXPECT_EQ(Take(), (Lines{"p:disable"}));  // once, not again when the panel itself goes off
    panel->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"p:enable"}));
    app.Step();
    EXPECT_EQ(Take(), (Lines{"p:start", "p:update", "p:late"}));
}

TEST_F(MomentsTest, ABehaviourOnAnInactiveNodeIsCreatedWhenFirstActivated) {
    Node* popup = app.GetScene().CreateRoot("Popup");
    popup->AddComponent<Recorder>(&journal, "popup");
    // Switched off before the first frame, so the node is passed over and even OnCreate waits.
    popup->SetActive(false);
    app.Step(HeadlessApp::FrameSeconds, 3);
    EXPECT_TRUE(journal.empty());
    // Create and enable run inside this call, without a frame; start is not among them.
    popup->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"popup:create", "popup:enable"}));
}

TEST_F(MomentsTest, DisablingTheBehaviourStopsUpdatesWithoutDestroying) {
    Node* node = app.GetScene().CreateRoot("A");
    auto* r = node->AddComponent<Recorder>(&journal, "a");
    app.Step();
    Take();
    r->SetEnabled(false);
    // This frame must leave no update line between the disable and the enable. Enabling again does
    // not repeat create.
    app.Step();
    r->SetEnabled(true);
    EXPECT_EQ(Take(), (Lines{"a:disable", "a:enable"}));
}

// Destroys a node from inside an update: the node lives to the end of the frame.
class Destroyer : public Behaviour {
public:
    Node* victim = nullptr;
    bool victimAliveAfterCall = false;
    void OnUpdate() override {
        if (!victim) return;
        // The reference is taken before Destroy so that the check afterwards asks it, not the raw
        // pointer, whether the node lives.
        const ObjectRef ref = victim->Ref();
        victim->Destroy();
        victimAliveAfterCall = ref.Alive();
        // Clearing the pointer makes this happen once; the next update would otherwise use a node
        // that is gone.
        victim = nullptr;
    }
};

TEST_F(MomentsTest, DestroyDuringAFrameWaitsForTheFrameEndAndRunsMomentsForTheSubtree) {
    Node* root = app.GetScene().CreateRoot("Root");
    Node* parent = root->AddChild("Parent");
    parent->AddComponent<Recorder>(&journal, "parent");
    parent->AddChild("Child")->AddComponent<Recorder>(&journal, "child");
    auto* destroyer = root->AddComponent<Destroyer>();
    app.Step();
    Take();

    const ObjectRef parentRef = parent->Ref();
    // Set only after the first frame, so the recorders are already created and started when their
    // parent is destroyed.
    destroyer->victim = parent;
    app.Step();
    EXPECT_TRUE(destroyer->victimAliveAfterCall);
    EXPECT_FALSE(parentRef.Alive());
    EXPECT_EQ(root->ChildCount(), 0u);
    const Lines lines = Take();
    // Both still updated in the frame of the call, then went parent first.
    const Lines tail(lines.end() - 4, lines.end());
    EXPECT_EQ(tail, (Lines{"parent:disable", "parent:destroy", "child:disable", "child:destroy"}));
}

TEST_F(MomentsTest, DestroyOutsideAFrameIsImmediate) {
    Node* node = app.GetScene().CreateRoot("A");
    node->AddComponent<Recorder>(&journal, "a");
    // Without this the behaviour would never have been created, and Destroy would record nothing,
    // as the next test shows.
    app.GetScene().Wake();
    Take();
    node->Destroy();
    EXPECT_EQ(Take(), (Lines{"a:disable", "a:destroy"}));
    EXPECT_EQ(app.GetScene().RootCount(), 0u);
}

TEST_F(MomentsTest, ANeverCreatedBehaviourGetsNoDestroyMoment) {
    Node* node = app.GetScene().CreateRoot("A");
    node->AddComponent<Recorder>(&journal, "a");
    node->Destroy();
    // A frame after the destroy shows that no creation was left waiting for the removed node.
    app.Step();
    EXPECT_TRUE(journal.empty());
}

TEST_F(MomentsTest, ApplicationMomentsReachInactiveBehavioursAndQuitOnce) {
    Node* active = app.GetScene().CreateRoot("Active");
    active->AddComponent<Recorder>(&journal, "on");
    Node* hidden = app.GetScene().CreateRoot("Hidden");
    hidden->AddComponent<Recorder>(&journal, "off");
    app.Step();
    // Hidden only after a frame has created it, so this covers a created but inactive behaviour.
    // The Take below drops the disable line this causes.
    hidden->SetActive(false);
    Take();
    app.GetEngine().Pause();
    // Repeating Pause, and Shutdown further down, must add no lines. Shutdown sends quit without
    // destroy, which is why no destroy lines are expected.
    app.GetEngine().Pause();
    app.GetEngine().Resume();
    app.GetEngine().Shutdown();
    app.GetEngine().Shutdown();
    EXPECT_EQ(Take(), (Lines{"on:pause", "off:pause", "on:resume", "off:resume", "on:quit", "off:quit"}));
}

// A behaviour added during an update starts in the next frame, not in the middle of this one.
class Spawner : public Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    bool spawned = false;
    void OnUpdate() override {
        if (spawned) return;
        // Set before adding the child so that later frames do not add another.
        spawned = true;
        GetNode()->AddChild("Spawned")->AddComponent<Recorder>(journal, "new");
    }
};

TEST_F(MomentsTest, BehavioursAddedDuringAFrameWakeNextFrame) {
    auto* spawner = app.GetScene().CreateRoot("Root")->AddComponent<Spawner>();
    spawner->journal = &journal;
    // The recorder is added in the middle of this frame and must not get even its create moment
    // until the next one.
    app.Step();
    EXPECT_TRUE(journal.empty());
    app.Step();
    EXPECT_EQ(Take(), (Lines{"new:create", "new:enable", "new:start", "new:update", "new:late"}));
}

// Records when a node's rectangle changed size, as seen by the layout pass.
class SizeWatcher : public Behaviour {
public:
    int changes = 0;
    void OnRectSizeChanged() override { ++changes; }
};

TEST_F(MomentsTest, RectSizeChangesAreReportedOncePerChange) {
    Node* canvas = app.GetScene().CreateCanvas("UI");
    Node* grid = canvas->AddChild("Grid");
    grid->StretchToParent();
    auto* watcher = grid->AddComponent<SizeWatcher>();
    app.Step();
    // The first layout counts as a change, so the watcher starts at 1; a second frame at the same
    // size must add nothing.
    EXPECT_EQ(watcher->changes, 1);
    app.Step();
    EXPECT_EQ(watcher->changes, 1);
    app.Backend().SetScreen(1080, 1440);  // wider aspect: the canvas changes size in units
    app.Step();
    EXPECT_EQ(watcher->changes, 2);
}

}  // namespace
}  // namespace Rimefold
