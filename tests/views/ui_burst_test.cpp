/*
 * Checks the life of burst particles: how they start, swell, fade, leave and return to a pool for
 * the next effect. The timing tests call the burst's Step directly, so that no app frame adds time
 * of its own, while the pool test runs whole app frames. The random generator is seeded for each
 * test, and the checks on random values use bounds instead of exact numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "backends/headless/headless_app.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/random.h"
#include "views/ui_burst.h"
#include "views_fixture.h"

namespace Rimefold {
namespace {

// Binary fractions of a second, so that ages add up exactly.
constexpr float Tick = 1.0f / 32.0f;

class UIBurstTest : public ::testing::Test {
protected:
    UIBurstTest() {
        Random::Seed(3);
        Node* root = app.GetScene().CreateCanvas("UI")->AddChild("Burst");
        root->StretchToParent();
        burst = root->AddComponent<UIBurst>();
        burst->sparkleSprite = TestSprite("sparkle");
        burst->starSprite = TestSprite("star");
        app.Step();
    }
    ~UIBurstTest() override { TweenRunner::Shutdown(); }

    // One chip at the screen centre with a known life, drag and gravity switched off.
    UIBurst::Particle& One(float life) {
        // Both size bounds are 10, which makes the base size exact. Life and spin are then
        // overwritten on the newest live particle, so the tests can work out its age and size by
        // hand.
        burst->Burst(Vec3{540.0f, 960.0f}, nullptr, Color{}, 1, 0.0f, 10.0f, 10.0f, 0.0f);
        UIBurst::Particle& p = *burst->Live().back();
        p.life = life;
        p.spin = 0.0f;
        return p;
    }

    HeadlessApp app{1080, 1920};
    UIBurst* burst = nullptr;
};

TEST_F(UIBurstTest, AParticleLeavesOnTheFrameItsAgeReachesItsLife) {
    One(0.5f);
    // 15 ticks make 0.46875 s, just short of the 0.5 s life. The sixteenth reaches it exactly, and
    // that is enough for the particle to go.
    for (int f = 0; f < 15; ++f) burst->Step(Tick);
    EXPECT_EQ(burst->Live().size(), 1u);
    burst->Step(Tick);
    EXPECT_TRUE(burst->Live().empty());
    EXPECT_EQ(burst->PooledCount(), 1u);
}

TEST_F(UIBurstTest, FadingParticlesSwellHoldThenShrinkAndFade) {
    UIBurst::Particle& p = One(1.0f);
    struct Case {
        int ageTicks;  // age of the 1 s life, in ticks
        float scale;   // expected size factor
        float alpha;
    };
    // Size grows over the first 0.15 s and shrinks after 0.6 s; opacity is 1.4 less the age,
    // capped at 1. At 24 ticks (0.75 s) that gives 1 - 0.15 / 0.4 = 0.625 in size and 0.65 in
    // opacity.
    const Case cases[] = {
        {2, (2 * Tick) / 0.15f, 1.0f},                      // swelling in
        {4, (4 * Tick) / 0.15f, 1.0f},
        {16, 1.0f, 0.9f},                                   // full size, starting to fade
        {24, 1.0f - (24 * Tick - 0.6f) / 0.4f, 1.4f - 24 * Tick},  // shrinking
        {31, 1.0f - (31 * Tick - 0.6f) / 0.4f, 1.4f - 31 * Tick},
    };
    int age = 0;
    for (const Case& c : cases) {
        // The age carries over from case to case, so the table must stay in ascending order.
        for (; age < c.ageTicks; ++age) burst->Step(Tick);
        EXPECT_NEAR(p.rt->SizeDelta().x, 10.0f * c.scale, 1e-4f) << "age " << age;
        EXPECT_NEAR(p.img->color.a, c.alpha, 1e-5f) << "age " << age;
    }
}

TEST_F(UIBurstTest, EveryThirdSparkleIsAStar) {
    burst->Sparkles(Vec3{540.0f, 960.0f}, Color{0.7f, 0.9f, 1.0f, 1.0f});
    ASSERT_EQ(burst->Live().size(), 14u);
    for (size_t n = 0; n < 14; ++n) {
        // Among 14 particles the stars are numbers 0, 3, 6, 9 and 12.
        EXPECT_EQ(burst->Live()[n]->img->sprite, n % 3 == 0 ? burst->starSprite : burst->sparkleSprite) << n;
        const Color c = burst->Live()[n]->color;
        EXPECT_GE(c.r, 0.7f);
        EXPECT_GE(c.b, 1.0f);
    }
    burst->Sparkles(Vec3{540.0f, 960.0f}, Color{}, 0);
    EXPECT_EQ(burst->Live().size(), 14u);
}

TEST_F(UIBurstTest, ConfettiWithoutSpritesUsesTheSparkleAndStartsAboveTheTop) {
    burst->Confetti(50);
    ASSERT_EQ(burst->Live().size(), 50u);
    for (const UIBurst::Particle* p : burst->Live()) {
        EXPECT_EQ(p->img->sprite, burst->sparkleSprite);
        // Positions count from the screen centre, so the top edge is at 960, half of 1920.
        EXPECT_GE(p->rt->AnchoredPosition().y, 960.0f + 20.0f);
        EXPECT_GT(p->flutter, 0.0f);
        EXPECT_LT(p->vel.y, 0.0f);
    }
    burst->Fountain(Vec3{540.0f, 200.0f}, 10);
    // New particles are appended, so the fountain's ten follow the 50 pieces of confetti.
    for (size_t i = 50; i < 60; ++i) EXPECT_GT(burst->Live()[i]->vel.y, 0.0f);
    burst->Clear();
    EXPECT_TRUE(burst->Live().empty());
    EXPECT_EQ(burst->PooledCount(), 60u);
}

TEST_F(UIBurstTest, ALongFrameAdvancesParticlesAsIfItWereTheCap) {
    UIBurst::Particle& p = One(1.0f);
    burst->Step(0.2f);
    EXPECT_FLOAT_EQ(p.age, UIBurst::MaxFrameSeconds);
}

TEST_F(UIBurstTest, ThePoolIsReusedOnceWarm) {
    for (int round = 0; round < 3; ++round) {
        burst->Burst(Vec3{540.0f, 960.0f}, nullptr, Color{}, 20, 380.0f, 20.0f, 40.0f);
        for (int f = 0; f < 60; ++f) app.Step();
        EXPECT_TRUE(burst->Live().empty());
    }
    // Three rounds of 20 create 20 particles, not 60, because each round ends with all of them
    // back in the pool. Their nodes stay as inactive children.
    EXPECT_EQ(burst->CreatedCount(), 20u);
    EXPECT_EQ(burst->GetNode()->ChildCount(), 20u);
    for (size_t i = 0; i < burst->GetNode()->ChildCount(); ++i) EXPECT_FALSE(burst->GetNode()->Child(i)->ActiveSelf());
}

}  // namespace
}  // namespace Rimefold
