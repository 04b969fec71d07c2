#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/synth/effect_synth.h"
#include "audio/synth/mastering.h"
#include "audio/synth/music_synth.h"

namespace Rimefold {
namespace {

float Db(float level) { return 20.0f * std::log10(std::max(level, 1e-9f)); }

float ChannelMean(const PcmBuffer& b, int channel) {
    double sum = 0;
    for (int64_t f = 0; f < b.Frames(); ++f) sum += b.samples[static_cast<size_t>(f * b.channels + channel)];
    return static_cast<float>(sum / static_cast<double>(b.Frames()));
}

// The step from the last sample to the first, and the largest step among the
// 64 frames on either side of the join: a seamless loop crosses its join the way
// the music moves around it, a click jumps far further.
struct Steps {
    float nearby = 0;
    float acrossLoop = 0;
};
Steps StepsAtJoin(const PcmBuffer& b, int channel) {
    Steps s;
    const int64_t frames = b.Frames();
    const auto at = [&](int64_t f) { return b.samples[static_cast<size_t>(((f + frames) % frames) * b.channels + channel)]; };
    for (int64_t f = -64; f <= 64; ++f) {
        if (f != 0) s.nearby = std::max(s.nearby, std::fabs(at(f) - at(f - 1)));
    }
    s.acrossLoop = std::fabs(at(0) - at(-1));
    return s;
}

float RmsOf(const PcmBuffer& b, int64_t firstFrame, int64_t frames) {
    double sum = 0;
    for (int64_t i = firstFrame * b.channels; i < (firstFrame + frames) * b.channels; ++i) {
        sum += static_cast<double>(b.samples[static_cast<size_t>(i)]) * b.samples[static_cast<size_t>(i)];
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(frames * b.channels)));
}

TEST(EffectSynthTest, EveryEffectIsShortSoftEdgedUnclippedAndEquallyLoud) {
    std::vector<float> loudness;
    for (int32_t i = 0; i < SfxCount; ++i) {
        const auto s = static_cast<Sfx>(i);
        SCOPED_TRACE(SfxName(s));
        const PcmBuffer clip = SynthesiseEffect(s);
        ASSERT_EQ(clip.channels, 1);
        ASSERT_GT(clip.Frames(), 0);
        EXPECT_LE(clip.Seconds(), 2.5);
        const float peak = PeakLevel(clip);
        EXPECT_LE(Db(peak), -1.4f);  // headroom kept, nothing clipped
        EXPECT_GE(Db(peak), -6.5f);
        EXPECT_LT(std::fabs(clip.samples.front()), 1e-3f);  // no click at the start …
        EXPECT_LT(std::fabs(clip.samples.back()), 1e-3f);   // … nor at the end
        EXPECT_LT(std::fabs(ChannelMean(clip, 0)), 2e-3f);  // no DC offset
        // Rung out, not cut off: the last 50 ms are far below the loudest 50 ms.
        const int64_t last = SynthSampleRate / 20;
        EXPECT_GE(Db(PeakWindowRms(clip)) - Db(RmsOf(clip, clip.Frames() - last, last)), 18.0f);
        loudness.push_back(Db(PeakWindowRms(clip)));
    }
    const auto [quietest, loudest] = std::minmax_element(loudness.begin(), loudness.end());
    EXPECT_LE(*loudest - *quietest, 4.0f);
}

TEST(EffectSynthTest, AValueOutsideTheEnumerationMakesNothing) {
    EXPECT_TRUE(SynthesiseEffect(static_cast<Sfx>(SfxCount)).samples.empty());
}

// One bar that ends with a long bell and a reverb-heavy pad: without folding
// their tails back onto the start, the loop would jump from ringing to silence.
MusicScore RingingPastTheEnd() {
    MusicScore score;
    score.tempo = 240;  // one bar of four beats lasts one second
    score.bars = 1;
    score.bellRing = 0.8f;
    AddNote(score, Instrument::Bell, 3.5f, 0.5f, 76, 0.8f);
    AddNote(score, Instrument::Pad, 2.0f, 2.0f, 64, 0.5f);
    return score;
}

TEST(MusicSynthTest, TailsRingOnAcrossTheLoopPoint) {
    const PcmBuffer loop = RenderLoop(RingingPastTheEnd());
    ASSERT_EQ(loop.channels, 2);
    ASSERT_EQ(loop.Frames(), SynthSampleRate);
    // The bell struck in the last eighth still rings in the first: not silent there.
    EXPECT_GT(RmsOf(loop, 0, SynthSampleRate / 20), 0.05f * PeakWindowRms(loop));
    for (int channel = 0; channel < 2; ++channel) {
        const Steps steps = StepsAtJoin(loop, channel);
        EXPECT_GT(steps.nearby, 0.0f);
        EXPECT_LE(steps.acrossLoop, 1.5f * steps.nearby) << "channel " << channel;
    }
}

class ThemeTest : public ::testing::TestWithParam<MusicTrack> {};

TEST_P(ThemeTest, LoopIsLongSeamlessAndFullAtTheJoin) {
    const PcmBuffer loop = SynthesiseMusic(GetParam());
    ASSERT_EQ(loop.channels, 2);
    EXPECT_GE(loop.Seconds(), 30.0);
    EXPECT_LE(Db(PeakLevel(loop)), -1.0f);
    for (int channel = 0; channel < 2; ++channel) {
        const Steps steps = StepsAtJoin(loop, channel);
        EXPECT_LE(steps.acrossLoop, 1.5f * steps.nearby) << "channel " << channel;
        EXPECT_LT(std::fabs(ChannelMean(loop, channel)), 1e-3f);
    }
    // No fade at either side of the join: the music carries on at its usual level.
    const int64_t window = SynthSampleRate / 4;
    const float overall = RmsOf(loop, 0, loop.Frames());
    EXPECT_GT(RmsOf(loop, 0, window), 0.3f * overall);
    EXPECT_GT(RmsOf(loop, loop.Frames() - window, window), 0.3f * overall);
}

INSTANTIATE_TEST_SUITE_P(BothTracks, ThemeTest, ::testing::Values(MusicTrack::Menu, MusicTrack::Game),
                         [](const auto& info) { return std::string(MusicTrackName(info.param)); });

}  // namespace
}  // namespace Rimefold
