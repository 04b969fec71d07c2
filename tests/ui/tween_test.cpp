/*
 * Checks when tweens step, wait, loop, complete and die, by advancing the runner by hand instead
 * of waiting on a clock. Tween::To and Tween::Delay hand a tween to the shared TweenRunner, and
 * each Frame call feeds it one scaled and one unscaled time step. Callbacks record into locals of
 * the test, which are then compared with the expected steps. The runner and the log sink are
 * shared by the whole process, so both are reset after each test.
 */
#include "ui/tween.h"

#include "platform/log.h"
#include "ui/tween_runner.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Rimefold {
namespace {

class TweenTest : public ::testing::Test {
protected:
    // Tweens and log sinks hold references to a test's locals. Dropping both here keeps a later
    // frame or log line from calling into a finished test.
    void TearDown() override {
        TweenRunner::Shutdown();
        Log::SetSink({});
    }
    // One frame of the runner; a time scale of 0 freezes only scaled tweens.
    static void Frame(float dt, float timeScale = 1.0f) { TweenRunner::Get().Update(dt * timeScale, dt); }

    int target = 0;  // any object serves as a target: identity is all that counts
};

TEST_F(TweenTest, ZeroOrNegativeDurationCompletesOnFirstStepAtTheEnd) {
    // A negative duration must behave as zero does, not divide by it or run backwards.
    for (float duration : {0.0f, -1.0f}) {
        std::vector<float> values;
        int completed = 0;
        Tween::To(&target, duration, [&](float k) { values.push_back(k); })
            .SetEase(Ease::InBack)
            .OnComplete([&] { ++completed; });
        // No time passes, yet the tween steps once with exactly 1 and completes, even with an ease
        // that leaves the 0 to 1 range on the way.
        Frame(0.0f);
        EXPECT_EQ(values, std::vector<float>{1.0f}) << duration;
        EXPECT_EQ(completed, 1) << duration;
        Frame(0.1f);
        EXPECT_EQ(values.size(), 1u);
    }
}

// Creating a tween must not call its update; the caller may still be setting its ease, delay or
// callbacks.
TEST_F(TweenTest, FirstStepIsInTheNextFrame) {
    int steps = 0;
    Tween::To(&target, 1.0f, [&](float) { ++steps; });
    EXPECT_EQ(steps, 0);
    Frame(0.1f);
    EXPECT_EQ(steps, 1);
}

TEST_F(TweenTest, DelayCarriesItsOverrunIntoTheRun) {
    std::vector<float> values;
    Tween& t = Tween::To(&target, 1.0f, [&](float k) { values.push_back(k); }).SetEase(Ease::Linear).SetDelay(0.25f);
    // A handle, unlike the reference, can be asked later whether the tween still exists.
    TweenHandle handle = t;
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_TRUE(values.empty());
    // The frames add up to 0.3 against a delay of 0.25, so the remaining 0.05 goes into the run:
    // 0.05 of a 1 second linear tween is 0.05.
    Frame(0.1f);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 0.05f, 1e-5f);
    EXPECT_NEAR(handle.Get()->elapsed, 0.05f, 1e-5f);
    EXPECT_EQ(handle.Get()->delay, 0.0f);
}

TEST_F(TweenTest, UnscaledTimeRunsWhileTheTimeScaleIsZero) {
    bool timerFired = false;
    bool scaledFired = false;
    Tween::Delay(&target, 0.3f, [&] { timerFired = true; });
    Tween::Delay(&target, 0.3f, [&] { scaledFired = true; }).SetScaled();
    // Five frames give 0.5 seconds of unscaled time, past the 0.3 delay, but 0 seconds of scaled
    // time. Only the tween marked SetScaled has to wait for the normal frame below.
    for (int i = 0; i < 5; ++i) Frame(0.1f, 0.0f);
    EXPECT_TRUE(timerFired);
    EXPECT_FALSE(scaledFired);
    Frame(0.5f);
    EXPECT_TRUE(scaledFired);
}

TEST_F(TweenTest, DelayWaitsOnUnscaledTimeToo) {
    std::vector<float> values;
    Tween::To(&target, 0.5f, [&](float k) { values.push_back(k); }).SetEase(Ease::Linear).SetDelay(0.2f);
    Frame(0.1f, 0.0f);
    // This frame uses up the 0.2 delay exactly, and the tween steps at once with nothing left
    // over, giving 0. The next frame gives 0.25 / 0.5 = 0.5.
    Frame(0.1f, 0.0f);
    Frame(0.25f, 0.0f);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_FLOAT_EQ(values[0], 0.0f);
    EXPECT_NEAR(values[1], 0.5f, 1e-5f);
}

TEST_F(TweenTest, YoyoLoopsRunBackAndForthThenCompleteOnce) {
    std::vector<float> values;
    int completed = 0;
    // The loop count is the number of repeats after the first run, so 2 means three runs.
    Tween::To(&target, 1.0f, [&](float k) { values.push_back(k); })
        .SetEase(Ease::Linear)
        .SetLoops(2, true)
        .OnComplete([&] { ++completed; });
    // Three runs of two frames need six frames; the other six would expose an extra step or a
    // second completion.
    for (int i = 0; i < 12; ++i) Frame(0.5f);
    // Each run: half-way, then its end; the middle run goes backwards.
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, LoopRestartDropsTheOverrun) {
    std::vector<float> values;
    Tween::To(&target, 1.0f, [&](float k) { values.push_back(k); }).SetEase(Ease::Linear).SetLoops(1);
    // The first run ends at 1 with 0.5 seconds to spare, which is thrown away. Were it carried
    // over, the next value would be 0.75 instead of 0.25.
    Frame(1.5f);
    Frame(0.25f);
    EXPECT_EQ(values, (std::vector<float>{1.0f, 0.25f}));
}

TEST_F(TweenTest, EndlessLoopNeverCompletesAndKillEndsItSilently) {
    int completed = 0;
    int steps = 0;
    Tween& t = Tween::To(&target, 0.2f, [&](float) { ++steps; }).SetLoops(-1).OnComplete([&] { ++completed; });
    TweenHandle handle = t;
    // A hundred frames cover about fifty runs of 0.2 seconds, and the update is still called just
    // once a frame.
    for (int i = 0; i < 100; ++i) Frame(0.1f);
    EXPECT_EQ(steps, 100);
    EXPECT_TRUE(handle.IsPlaying());
    handle.Get()->Kill();
    // The counts are read after one more frame, by which time the killed tween has left the
    // runner.
    Frame(0.1f);
    EXPECT_EQ(steps, 100);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(TweenRunner::Get().LiveCount(), 0u);
}

TEST_F(TweenTest, CompletionCallbacksRunInTheOrderAdded) {
    std::string order;
    // The callback given to Delay counts as the first completion callback, and OnComplete adds to
    // the list instead of replacing it.
    Tween::Delay(&target, 0.1f, [&] { order += 'a'; }).OnComplete([&] { order += 'b'; }).OnComplete([&] {
        order += 'c';
    });
    Frame(0.1f);
    EXPECT_EQ(order, "abc");
}

TEST_F(TweenTest, TweenCreatedInCompletionWaitsForTheNextFrame) {
    int secondSteps = 0;
    // The new tween is made while the runner is in the middle of its update, and must not be
    // stepped in that same frame.
    Tween::Delay(&target, 0.1f, [&] { Tween::To(&target, 1.0f, [&](float) { ++secondSteps; }); });
    Frame(0.1f);
    EXPECT_EQ(secondSteps, 0);
    Frame(0.1f);
    EXPECT_EQ(secondSteps, 1);
}

TEST_F(TweenTest, KillByTargetReachesTweensNotYetStepped) {
    int other = 0;
    int killedSteps = 0;
    int otherSteps = 0;
    Tween::To(&target, 1.0f, [&](float) { ++killedSteps; });
    Frame(0.1f);
    Tween::To(&target, 1.0f, [&](float) { ++killedSteps; });  // still waiting in `adding`
    Tween::To(&other, 1.0f, [&](float) { ++otherSteps; });
    // Reaches both the tween already stepped and the one still queued, but spares the tween with
    // another target. The single killed step comes from the first frame.
    Tween::Kill(&target);
    Frame(0.1f);
    EXPECT_EQ(killedSteps, 1);
    EXPECT_EQ(otherSteps, 1);
}

TEST_F(TweenTest, KillByTargetWithoutARunnerCreatesNone) {
    // Makes sure there is no runner to begin with, so any found afterwards was created by Kill.
    TweenRunner::Shutdown();
    Tween::Kill(&target);
    EXPECT_EQ(TweenRunner::Instance(), nullptr);
}

TEST_F(TweenTest, RestartingFromAnUpdateNeverCompletesTheOldTween) {
    // The usual "kill the target's tweens, start a new one" done from inside an
    // update on the very last step must not run the old completion.
    int oldCompleted = 0;
    Tween::To(&target, 0.1f, [&](float k) {
        if (k >= 1.0f) {
            // The tween is killed while its own update is running, and the next line still reads
            // the lambda's captures, so the function must outlive the call.
            Tween::Kill(&target);
            Tween::To(&target, 1.0f, [](float) {});
        }
    }).OnComplete([&] { ++oldCompleted; });
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(oldCompleted, 0);
}

TEST_F(TweenTest, DestroyedTargetEndsWithoutCompletion) {
    auto object = std::make_unique<Object>();
    int steps = 0;
    int completed = 0;
    Tween::To(object.get(), 1.0f, [&](float) { ++steps; }).OnComplete([&] { ++completed; });
    Frame(0.1f);
    object.reset();
    // Far beyond the 1 second duration, so a tween still alive would have stepped and completed
    // here.
    Frame(5.0f);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(TweenRunner::Get().LiveCount(), 0u);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndSparesTheOthers) {
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    int completed = 0;
    int neighbourSteps = 0;
    Tween::To(&target, 1.0f, [&](float) { ++neighbourSteps; });
    Tween::To(&target, 0.1f, [](float) { throw std::runtime_error("boom"); }).OnComplete([&] { ++completed; });
    // The delay's own callback throws, yet the one added after it still runs; it alone accounts
    // for the single completion counted below.
    Tween::Delay(&target, 0.1f, [] { throw std::runtime_error("late"); }).OnComplete([&] { ++completed; });
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(neighbourSteps, 2);
    // The throwing update ends its tween without completion; a throwing
    // completion callback does not stop the next one.
    EXPECT_EQ(completed, 1);
    ASSERT_EQ(errors.size(), 2u);
    // Stepped from the newest tween down, so the completion's error comes first.
    EXPECT_NE(errors[0].find("late"), std::string::npos);
    EXPECT_NE(errors[1].find("boom"), std::string::npos);
    // rfind with position 0 can match only at the start, so this checks that the line begins with
    // the tag.
    for (const std::string& line : errors) EXPECT_EQ(line.rfind("[UI]", 0), 0u) << line;
}

TEST_F(TweenTest, HandleTurnsEmptyOnceTheRunnerDropsTheTween) {
    TweenHandle handle = Tween::Delay(&target, 0.1f, nullptr);
    EXPECT_TRUE(handle.IsPlaying());
    Frame(0.1f);
    EXPECT_EQ(handle.Get(), nullptr);
    handle.Kill();  // harmless on a dropped tween
    EXPECT_FALSE(handle.IsPlaying());
}

TEST_F(TweenTest, ATweenMadeOnADroppedOneStartsAfreshAndOldHandlesNeverReachIt) {
    // The shared pointer's use count shows whether the runner still holds the lambda: back at 1,
    // only this variable owns it.
    auto owned = std::make_shared<int>(0);
    // Both settings differ from the defaults, so anything left over would show in the next tween's
    // ease or time scale.
    TweenHandle old = Tween::To(&target, 0.1f, [owned](float) {}).SetEase(Ease::InBack).SetScaled();
    Frame(0.1f);
    EXPECT_EQ(owned.use_count(), 1);  // the dropped tween let its captures go

    std::vector<float> values;
    int completed = 0;
    Tween& fresh = Tween::To(&target, 1.0f, [&](float k) { values.push_back(k); }).OnComplete([&] { ++completed; });
    EXPECT_EQ(fresh.ease, Ease::OutQuad);
    EXPECT_TRUE(fresh.Unscaled());
    EXPECT_EQ(old.Get(), nullptr);
    // The old handle must not kill the new tween; the two steps and the completion below prove it
    // survived.
    old.Kill();
    Frame(0.5f, 0.0f);  // unscaled: runs though the game's time stands still
    Frame(0.5f, 0.0f);
    EXPECT_EQ(values.size(), 2u);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, CallbacksWithLargeCapturesAndEmptyFunctionsBehaveAsStdFunctionDoes) {
    // Sixteen doubles are more than a small inline buffer is likely to hold. The last one is
    // checked, so a capture cut short would be noticed.
    std::array<double, 16> big{};
    big[15] = 2.5;
    double seen = 0;
    Tween::Delay(&target, 0.1f, [big, &seen] { seen = big[15]; });
    // Calling an empty std::function throws, and a throwing callback is logged, so the empty log
    // below shows that it was not called.
    Tween::Delay(&target, 0.1f, std::function<void()>());  // empty: nothing to call, no error
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel, std::string_view line) { errors.emplace_back(line); });
    Frame(0.1f);
    EXPECT_EQ(seen, 2.5);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace Rimefold
