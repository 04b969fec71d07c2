/*
 * Plays clips through the audio mixer and checks the samples that come out. The fixture puts one
 * source in a scene and pulls frames from the shared mixer by hand, so time moves only as far as a
 * test asks. Separate tests cover how clips store samples in 16 bits, how a memory-mapped clip
 * survives letting go of its data, and how engine frames drive the mixer.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/headless/headless_app.h"
#include "engine/audio_clip.h"
#include "engine/audio_mixer.h"
#include "engine/audio_source.h"
#include "engine/node.h"
#include "platform/mapped_samples.h"
#include "engine/scene.h"

namespace Rimefold {
namespace {

// A mono ramp 0, 1, 2, ... scaled small, so each output sample tells which clip frame it came from.
// Steps of 1/1024 are exact in the clip's 16 bits.
AudioClip Ramp(size_t frames) {
    std::vector<float> samples(frames);
    for (size_t i = 0; i < frames; ++i) samples[i] = static_cast<float>(i) / 1024.0f;
    return AudioClip("ramp", 1, std::move(samples));
}

class MixerTest : public ::testing::Test {
protected:
    MixerTest() { source = scene.CreateRoot("Voice")->AddComponent<AudioSource>(); }
    // Returns interleaved stereo, so frame i has its left sample at i * 2 and its right one at i *
    // 2 + 1. Each call moves playing sources on by that many frames, so the order and length of
    // calls matter.
    std::vector<float> Mix(size_t frames) {
        std::vector<float> out(frames * 2);
        AudioMixer::Main().Mix(out.data(), frames);
        return out;
    }
    Scene scene;
    AudioSource* source = nullptr;
};

TEST_F(MixerTest, VolumeScalesAndMonoFillsBothChannels) {
    const AudioClip clip = Ramp(100);
    source->SetClip(&clip);
    source->SetVolume(0.5f);
    source->Play();
    const std::vector<float> out = Mix(10);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_FLOAT_EQ(out[i * 2], 0.5f * static_cast<float>(i) / 1024.0f);
        EXPECT_FLOAT_EQ(out[i * 2 + 1], out[i * 2]);
    }
}

TEST_F(MixerTest, PitchResamplesTheClip) {
    struct Case {
        float pitch;
        size_t frame;
        float expectedClipFrame;
    };
    const AudioClip clip = Ramp(1000);
    // The clip position is the output frame times the pitch. At pitch 1.5, frame 3 falls at 4.5,
    // so the mixer must blend clip frames 4 and 5 equally.
    for (const Case c : {Case{2.0f, 10, 20.0f}, Case{0.5f, 10, 5.0f}, Case{1.5f, 3, 4.5f}}) {
        SCOPED_TRACE(c.pitch);
        source->SetClip(&clip);
        source->SetPitch(c.pitch);
        // The source is still playing from the previous case, so the expected numbers hold only if
        // playback starts again from frame 0.
        source->Play();
        const std::vector<float> out = Mix(c.frame + 1);
        EXPECT_NEAR(out[c.frame * 2], c.expectedClipFrame / 1024.0f, 1e-6f);
    }
}

TEST_F(MixerTest, AClipWithoutLoopStopsAtItsEndAndOneWithLoopWraps) {
    const AudioClip clip = Ramp(8);
    source->SetClip(&clip);
    source->Play();
    // Twelve frames are asked of an eight-frame clip, so the last four must be silent and the
    // source must stop by itself.
    std::vector<float> out = Mix(12);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(out[7 * 2], 7 / 1024.0f);
    EXPECT_FLOAT_EQ(out[9 * 2], 0.0f);

    source->SetLoop(true);
    source->Play();
    // With looping, output frame 9 is clip frame 9 - 8 = 1, and after twelve frames the position
    // is 12 - 8 = 4.
    out = Mix(12);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(out[9 * 2], 1 / 1024.0f);
    EXPECT_NEAR(source->Time(), 4.0f / AudioClip::SampleRate, 1e-9);
}

TEST_F(MixerTest, SourcesAddUpAndTheSumIsClamped) {
    const AudioClip loud("loud", 2, std::vector<float>(200, 0.75f));
    AudioSource* second = scene.CreateRoot("Second")->AddComponent<AudioSource>();
    source->SetClip(&loud);
    second->SetClip(&loud);
    source->Play();
    second->Play();
    // 0.75 + 0.75 = 1.5 is cut to 1. With the second volume at 0.2 the sum is 0.9, which passes
    // unchanged.
    EXPECT_FLOAT_EQ(Mix(4)[0], 1.0f);
    second->SetVolume(0.2f);
    EXPECT_NEAR(Mix(4)[1], 0.75f + 0.15f, 1e-6f);
}

TEST_F(MixerTest, PausedSourcesHoldTheirPlaceAndDestroyedOnesLeaveTheMixer) {
    const AudioClip clip = Ramp(100);
    source->SetClip(&clip);
    source->Play();
    Mix(10);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(Mix(5)[0], 0.0f);
    source->UnPause();
    // The five frames mixed during the pause must not count: after ten played frames, the next
    // sample is still clip frame 10.
    EXPECT_FLOAT_EQ(Mix(1)[0], 10 / 1024.0f);

    // The mixer is shared, so the test compares with a count taken just before instead of assuming
    // a fixed number.
    const size_t before = AudioMixer::Main().SourceCount();
    scene.Find("Voice")->Destroy();
    EXPECT_EQ(AudioMixer::Main().SourceCount(), before - 1);
}

TEST(AudioClipTest, FloatSamplesBecomeTheNearestSixteenBitStepAndStayInRange) {
    struct Case {
        float sample;
        int16_t stored;
    };
    // The scale is 32768 steps per unit, so 1.0 would overflow and is held at 32767. Near zero,
    // 1.6e-5 is about 0.52 of a step and rounds to 1, while 1.4e-5 is about 0.46 and rounds to 0.
    for (const Case c : {Case{0.0f, 0}, Case{0.5f, 16384}, Case{-0.5f, -16384}, Case{1.0f, 32767}, Case{-1.0f, -32768},
                         Case{3.0f, 32767}, Case{-7.0f, -32768}, Case{1.6e-5f, 1}, Case{1.4e-5f, 0}}) {
        SCOPED_TRACE(c.sample);
        EXPECT_EQ(AudioClip::Quantise(c.sample), c.stored);
    }
    std::vector<float> wave(480);
    for (size_t i = 0; i < wave.size(); ++i) wave[i] = 0.9f * std::sin(0.05f * static_cast<float>(i));
    const AudioClip clip("wave", 1, wave);
    // Rounding to the nearest step can be off by at most half a step.
    for (size_t i = 0; i < wave.size(); ++i) EXPECT_NEAR(clip.At(i, 0), wave[i], 0.5f * AudioClip::Step);
}

TEST(AudioClipTest, AMappedLoopPlaysItsSamplesAndReadsBackWhatItLetGo) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("rimefold_mapped_" + std::to_string(::getpid()));
    std::vector<int16_t> samples(2 * AudioClip::SampleRate * 6);  // six seconds of stereo
    // The values sweep the 16-bit range, so data read from the wrong place is likely to differ.
    // Lower values wrap in size_t, and the cast turns them back into negatives.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i * 37) % 65536 - 32768);
    auto mapped = MappedSamples::Create(folder, samples);
    ASSERT_NE(mapped, nullptr);
    const AudioClip clip("loop", 2, std::move(mapped));
    EXPECT_TRUE(std::filesystem::is_empty(folder));  // nothing left on disk
    ASSERT_EQ(clip.Frames(), samples.size() / 2);
    const auto matches = [&] {
        // Checking one frame in 101 keeps the scan short while still reaching across the whole
        // clip.
        for (size_t f = 0; f < clip.Frames(); f += 101) {
            if (clip.At(f, 1) != AudioClip::Step * samples[f * 2 + 1]) return false;
        }
        return true;
    };
    EXPECT_TRUE(matches());
    for (const size_t frame : {size_t{0}, size_t{AudioClip::SampleRate} * 3, clip.Frames() - 100}) {
        clip.ReleaseAwayFrom(frame);  // the window wraps at the last one
        EXPECT_TRUE(matches()) << frame;
    }
    std::filesystem::remove_all(folder);
}

TEST(HeadlessAudioTest, FramesAdvanceSourcesByTheirRealTime) {
    HeadlessApp app;
    app.Backend().EnableAudio();
    const AudioClip beep("beep", 1, std::vector<float>(AudioClip::SampleRate / 10, 0.25f));  // 0.1 s
    AudioSource* voice = app.GetScene().CreateRoot("Voice")->AddComponent<AudioSource>();
    voice->SetClip(&beep);
    voice->Play();
    // Each step mixes 800 stereo frames. The beep outlasts three steps but has ended by the
    // seventh, which leaves silence at the end of the buffer.
    app.Step(HeadlessApp::FrameSeconds, 3);
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_EQ(app.Backend().MixedAudio().size(), 3u * 800u * 2u);
    EXPECT_FLOAT_EQ(app.Backend().MixedAudio().back(), 0.25f);
    app.Step(HeadlessApp::FrameSeconds, 4);
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_FLOAT_EQ(app.Backend().MixedAudio().back(), 0.0f);
}

}  // namespace
}  // namespace Rimefold
