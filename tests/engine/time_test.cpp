/*
 * Checks the engine clock and the random generator through their static calls. A HeadlessApp
 * advances the clock by frames of a chosen length, so the expected times can be worked out by
 * hand. Clock state starts afresh with a new app, while a random sequence starts again when it is
 * seeded.
 */
#include <gtest/gtest.h>

#include "backends/headless/headless_app.h"
#include "engine/random.h"
#include "engine/time.h"

namespace Rimefold {
namespace {

TEST(TimeTest, TimeScaleSlowsScaledTimeOnly) {
    HeadlessApp app;
    app.Step(0.1f, 2);
    Time::SetTimeScale(0.5f);
    app.Step(0.1f, 2);
    Time::SetTimeScale(0.0f);
    app.Step(0.1f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    // Scaled time adds up to 2 x 0.1 at scale 1, 2 x 0.1 x 0.5 and one frame at scale 0, so 0.3.
    // The unscaled clocks count all five frames in full, so 0.5.
    EXPECT_NEAR(Time::TimeSinceStart(), 0.3, 1e-6);
    EXPECT_NEAR(Time::UnscaledTimeSinceStart(), 0.5, 1e-6);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 0.5, 1e-6);
    EXPECT_EQ(Time::FrameCount(), 5);
    Time::SetTimeScale(-2.0f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
}

TEST(TimeTest, AStalledFrameIsCappedInScaledTimeOnly) {
    HeadlessApp app;
    Time::SetTimeScale(2.0f);
    app.Step(5.0f);
    // The cap comes before the scale: the 5 s frame is cut to MaxDeltaTime and then doubled.
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 2.0f * Time::MaxDeltaTime);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 5.0f);  // real-time waits see the whole stall
    EXPECT_NEAR(Time::UnscaledTimeSinceStart(), 5.0, 1e-6);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 5.0, 1e-6);
}

TEST(TimeTest, ANewEngineStartsTheClockAtZero) {
    {
        HeadlessApp app;
        Time::SetTimeScale(3.0f);
        app.Step(0.2f, 3);
    }
    HeadlessApp fresh;
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Time::RealtimeSinceStartup(), 0.0);
}

TEST(RandomTest, SeededSequencesRepeatAndStayInRange) {
    Random::Seed(42);
    float first[8];
    for (float& v : first) v = Random::Value();
    Random::Seed(42);
    for (float v : first) EXPECT_EQ(Random::Value(), v);
    for (int i = 0; i < 1000; ++i) {
        const float f = Random::Range(0.95f, 1.1f);
        EXPECT_GE(f, 0.95f);
        EXPECT_LT(f, 1.1f);
        const int n = Random::Range(-3, 4);
        EXPECT_GE(n, -3);
        EXPECT_LT(n, 4);
        EXPECT_GE(Random::NextSeed(), 0);
    }
    // An empty or reversed interval gives back its first bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(2.0f, 1.0f), 2.0f);
}

}  // namespace
}  // namespace Rimefold
