/*
 * Runs the ready-made animations of TweenExt on nodes, images and groups in a headless scene and
 * checks what they leave behind. A test sets a start state, starts a tween, advances time with
 * Frame or Run and reads the property back. The later tests deal with lifetime: destroyed nodes,
 * killed tweens and a runner that outlives the engine it was hooked to.
 */
#include "ui/tween_ext.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/group.h"
#include "engine/image.h"
#include "engine/time.h"
#include "ui_test_scene.h"

namespace Rimefold {
namespace {

class TweenExtTest : public UISceneTest {
protected:
    void SetUp() override {
        node = canvas_->AddChild("Thing");
        Frame();
    }
    Node* node = nullptr;
};

TEST_F(TweenExtTest, AnimationsRunWhileTheGameTimeIsStopped) {
    Time::SetTimeScale(0.0f);
    bool timer = false;
    bool scaledTimer = false;
    Tween::Delay(node, 0.5f, [&] { timer = true; });
    // SetScaled ties this one to game time, which stands still here, so it serves as the
    // counterpart to the timer above.
    Tween::Delay(node, 0.5f, [&] { scaledTimer = true; }).SetScaled();
    TweenExt::TweenScale(node, 2.0f, 0.3f);
    Run(0.6f);
    EXPECT_TRUE(timer);
    EXPECT_FALSE(scaledTimer);
    EXPECT_FLOAT_EQ(node->LocalScale().x, 2.0f);
    // The time scale is global, so it has to be restored for the tests that follow.
    Time::SetTimeScale(1.0f);
}

TEST_F(TweenExtTest, PunchSwellsAndSettlesExactly) {
    node->SetLocalScale({2.0f, 1.0f, 1.0f});
    float largest = 0.0f;
    TweenExt::Punch(node, 0.2f, 0.5f);
    for (int i = 0; i < 40; ++i) {
        Frame();
        largest = std::max(largest, node->LocalScale().x);
    }
    // The swelling is relative to the start scale: 2 × (1 + 0.766 × 0.2) ≈ 2.306. An absolute
    // punch would stay near 2.15.
    EXPECT_NEAR(largest, 2.0f * (1.0f + 0.766f * 0.2f), 0.01f);
    // Compared exactly, since a small error left by each punch would add up over many of them.
    EXPECT_EQ(node->LocalScale(), (Vec3{2.0f, 1.0f, 1.0f}));
}

TEST_F(TweenExtTest, HopLiftsAlongAnArcAndLands) {
    node->SetLocalPosition({0, 0, 0});
    TweenExt::Hop(node, {100, 0, 0}, 50, 1.0f);
    Run(0.5f);
    // Half-way through, y is at the flat top of its arc and barely changes between frames, while x
    // is still moving, so x gets the wider tolerance.
    EXPECT_NEAR(node->LocalPosition().x, 50.0f, 2.0f);
    EXPECT_NEAR(node->LocalPosition().y, 50.0f, 1.0f);
    Run(0.6f);
    EXPECT_NEAR(node->LocalPosition().x, 100.0f, 1e-3f);
    EXPECT_NEAR(node->LocalPosition().y, 0.0f, 1e-3f);
}

TEST_F(TweenExtTest, RotationStartsFromTheSignedAngle) {
    node->SetRotation(270.0f);  // the same as −90: turning to 0 is a quarter turn, not three
    TweenExt::TweenRotation(node, 0.0f, 0.5f, Ease::Linear);
    Frame(0.25f);
    // Half of the 0.5 s has passed: −90 × 0.5 = −45. Starting from 270 would give 135.
    EXPECT_NEAR(node->Rotation(), -45.0f, 1e-3f);
}

TEST_F(TweenExtTest, OvershootingCurvesOvershootTheEnd) {
    node->SetAnchoredPosition({0, 0});
    float furthest = 0.0f;
    TweenExt::TweenPos(node, {100, 0}, 0.5f, Ease::OutBack);
    for (int i = 0; i < 40; ++i) {
        Frame();
        furthest = std::max(furthest, node->AnchoredPosition().x);
    }
    // OutBack is already about 1.088 at half time, which puts x near 108.8, so 105 is passed even
    // if no frame hits the peak.
    EXPECT_GT(furthest, 105.0f);
    EXPECT_FLOAT_EQ(node->AnchoredPosition().x, 100.0f);
}

TEST_F(TweenExtTest, AlphaOfAGraphicKeepsAColourSetMeanwhile) {
    Image* image = node->AddComponent<Image>();
    image->color = {1, 1, 1, 1};
    TweenExt::TweenAlpha(image, 0.0f, 0.5f, Ease::Linear);
    Frame(0.1f);
    image->color = {1, 0, 0, image->color.a};  // someone tints it red mid-fade
    Run(0.6f);
    // The fade changes alpha alone. Writing back the whole colour seen at its start would have
    // turned the image white again.
    EXPECT_EQ(image->color, (Color{1, 0, 0, 0}));

    TweenExt::TweenColor(image, {0, 0, 1, 1}, 0.2f);
    Run(0.3f);
    EXPECT_EQ(image->color, (Color{0, 0, 1, 1}));
}

TEST_F(TweenExtTest, DestroyedNodeEndsItsTweensSilently) {
    Group* group = node->AddComponent<Group>();
    int completed = 0;
    TweenExt::TweenAlpha(group, 0.0f, 1.0f).OnComplete([&] { ++completed; });
    TweenExt::TweenScale(node, 3.0f, 1.0f).OnComplete([&] { ++completed; });
    Run(0.2f);
    node->Destroy();
    // Long enough for both one-second tweens to have finished, so a completion that still fired
    // would be counted.
    Run(1.5f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(TweenRunner::Get().LiveCount(), 0u);
}

TEST_F(TweenExtTest, KillTweensStopsOnlyThatObject) {
    Node* other = canvas_->AddChild("Other");
    TweenExt::TweenScale(node, 2.0f, 0.3f);
    TweenExt::TweenScale(other, 2.0f, 0.3f);
    Frame();
    TweenExt::KillTweens(node);
    Run(0.5f);
    // One frame of a 0.3 s tween moves the scale only part of the way. A kill that jumped to the
    // end would leave 2.
    EXPECT_LT(node->LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(other->LocalScale().x, 2.0f);
}

TEST_F(TweenExtTest, TheRunnerKeepsSteppingUnderEachNewEngine) {
    Tween::To(node, 1.0f, [](float) {});  // the runner exists and has hooked this engine
    for (int round = 0; round < 3; ++round) {
        // A new engine, quite possibly where the old one was freed.
        app_.reset();
        app_ = std::make_unique<HeadlessApp>(540, 960);
        int steps = 0;
        Object target;
        Tween::To(&target, 1.0f, [&](float) { ++steps; });
        Frame();
        Frame();
        // Two frames, two steps. A runner that took the new engine for the old one would give 0,
        // and one hooked twice would give 4.
        EXPECT_EQ(steps, 2) << round;
        // Ends the tween, which has most of its second left, before the counter it refers to goes
        // out of scope. The next round then starts with a new runner.
        TweenRunner::Shutdown();
    }
}

}  // namespace
}  // namespace Rimefold
