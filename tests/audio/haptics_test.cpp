/*
 * Drives Haptics::Play with a recording device in place of the phone's vibrator. Haptics obtains
 * its vibrator through a factory that the fixture installs, and the tests count the factory calls,
 * the pulses and the warnings. Together these show when a vibrator is looked up, when it is kept,
 * and when a failure switches vibration off. Installing a factory again stands for a new start of
 * the app.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/haptics.h"
#include "engine/recording_vibrator.h"
#include "audio_test_scene.h"
#include "platform/log.h"

namespace Rimefold {
namespace {

// The log sink and the factory both capture this, so TearDown has to remove them before the
// fixture goes, or later calls would reach a dead object.
class HapticsTest : public AudioSceneTest {
protected:
    void SetUp() override {
        AudioSceneTest::SetUp();
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning) warnings_.emplace_back(line);
        });
        Haptics::UseVibrators([this]() -> std::unique_ptr<Vibrator> {
            // Counted before the null check, so a lookup that finds no vibrator shows up in
            // lookups_ as well.
            ++lookups_;
            if (!deviceHasVibrator_) return nullptr;
            return std::make_unique<RecordingVibrator>(device_);
        });
    }
    void TearDown() override {
        Haptics::UseVibrators({});
        Log::SetSink({});
        AudioSceneTest::TearDown();
    }

    // Shared with every RecordingVibrator the factory makes, so a test can read pulses and set
    // failures although Haptics owns the vibrator itself.
    std::shared_ptr<RecordingVibrator::Device> device_ = std::make_shared<RecordingVibrator::Device>();
    bool deviceHasVibrator_ = true;
    int lookups_ = 0;
    std::vector<std::string> warnings_;
};

struct PulseCase {
    HapticStrength strength;
    int32_t milliseconds;
    int32_t amplitude;
};

TEST_F(HapticsTest, EachStrengthIsOnePulseOfItsLengthAndAmplitude) {
    const PulseCase cases[] = {
        {HapticStrength::Light, 12, 60},
        {HapticStrength::Medium, 25, 140},
        {HapticStrength::Heavy, 45, 255},
    };
    for (const PulseCase& c : cases) {
        // Cleared for each case so that exactly one pulse is expected every time, while the
        // vibrator from the first case stays in use.
        device_->pulses.clear();
        Haptics::Play(c.strength);
        ASSERT_EQ(device_->pulses.size(), 1u);
        EXPECT_EQ(device_->pulses[0].milliseconds, c.milliseconds);
        EXPECT_EQ(device_->pulses[0].amplitude, c.amplitude);
    }
    EXPECT_EQ(lookups_, 1);  // looked up once and kept
}

TEST_F(HapticsTest, VibrationOffReachesNoVibrator) {
    Settings().vibration = false;
    Haptics::Play(HapticStrength::Heavy);
    EXPECT_TRUE(device_->pulses.empty());
    // The setting is checked before the lookup, so a player with vibration off never causes one.
    // It is read on each call, which is why switching it on takes effect at once.
    EXPECT_EQ(lookups_, 0);

    Settings().vibration = true;
    Haptics::Play(HapticStrength::Light);
    EXPECT_EQ(device_->pulses.size(), 1u);
}

TEST_F(HapticsTest, OneFailureWarnsOnceAndKeepsVibrationOffForTheRun) {
    device_->failWith = "vibrator service died";
    Haptics::Play(HapticStrength::Medium);
    Haptics::Play(HapticStrength::Heavy);
    device_->failWith.clear();  // even a recovered device stays silent until the next start
    Haptics::Play(HapticStrength::Light);

    // One failed call for three plays shows that the second and third never got as far as the
    // device.
    EXPECT_EQ(device_->failedCalls, 1);
    EXPECT_TRUE(device_->pulses.empty());
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(warnings_[0],
              "[Haptics] Vibration doesn't work on this device, it stays off until the next start: "
              "vibrator service died");

    // Installing a factory also clears the remembered failure, and the device works again because
    // failWith was emptied above.
    Haptics::UseVibrators([this] { return std::make_unique<RecordingVibrator>(device_); });  // a new start
    Haptics::Play(HapticStrength::Light);
    EXPECT_EQ(device_->pulses.size(), 1u);
}

TEST_F(HapticsTest, AFailingLookupCountsAsAFailure) {
    Haptics::UseVibrators([this]() -> std::unique_ptr<Vibrator> {
        ++lookups_;
        // An exception from the factory is handled like one from a pulse: one warning carrying its
        // text, and no second lookup.
        throw VibratorError("no bridge");
    });
    Haptics::Play(HapticStrength::Light);
    Haptics::Play(HapticStrength::Light);
    EXPECT_EQ(lookups_, 1);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("no bridge"), std::string::npos);
}

// A null vibrator is not a failure. It is neither kept nor remembered, so two plays make two
// lookups and log nothing.
TEST_F(HapticsTest, ADeviceWithoutVibratorStaysQuietAndIsAskedAgain) {
    deviceHasVibrator_ = false;
    Haptics::Play(HapticStrength::Light);
    Haptics::Play(HapticStrength::Light);
    EXPECT_EQ(lookups_, 2);
    EXPECT_TRUE(warnings_.empty());
    EXPECT_TRUE(device_->pulses.empty());
}

}  // namespace
}  // namespace Rimefold
