#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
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

// The meter sees a stream frame by frame; the figures must be those of the whole
// clip with each channel's offset taken off every sample.
TEST(LevelMeterTest, MeasuresAStreamAsTheWholeClipAboutItsOffsets) {
    struct Case {
        int32_t channels;
        int64_t frames;  // whole windows, a window and a bit, none at all
    };
    for (const Case c : {Case{1, 4800}, Case{2, 1201}, Case{2, 3 * 1200 + 77}, Case{1, 1}, Case{2, 0}}) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.frames << " frames");
        PcmBuffer clip;
        clip.channels = c.channels;
        LevelMeter meter(c.channels, SynthSampleRate);
        for (int64_t f = 0; f < c.frames; ++f) {
            // A swelling tone riding on a different offset in each channel.
            const float tone = std::sin(0.05f * static_cast<float>(f)) * static_cast<float>(f % 900) / 900.0f;
            const std::vector<float> frame = {0.3f + 0.5f * tone, -0.2f - 0.4f * tone};
            clip.samples.insert(clip.samples.end(), frame.begin(), frame.begin() + c.channels);
            meter.Add(std::span(frame).first(static_cast<size_t>(c.channels)));
        }
        const std::vector<float> means = {meter.Mean(0), meter.Mean(1)};
        PcmBuffer centred = clip;
        for (size_t i = 0; i < centred.samples.size(); ++i) centred.samples[i] -= means[i % static_cast<size_t>(c.channels)];
        for (int channel = 0; channel < c.channels && c.frames > 0; ++channel) {
            EXPECT_NEAR(means[static_cast<size_t>(channel)], ChannelMean(clip, channel), 1e-6f);
        }
        const auto offsets = std::span(means).first(static_cast<size_t>(c.channels));
        EXPECT_NEAR(meter.PeakLevel(offsets), PeakLevel(centred), 1e-6f);
        // The loudest 50 ms, the plain way: windows of 2400 frames, 1200 apart.
        double loudest = 0;
        const size_t window = 2400 * static_cast<size_t>(c.channels);
        for (size_t start = 0; start < centred.samples.size(); start += window / 2) {
            double sum = 0;
            for (size_t i = start; i < std::min(centred.samples.size(), start + window); ++i) sum += centred.samples[i] * centred.samples[i];
            loudest = std::max(loudest, sum / static_cast<double>(window));
        }
        EXPECT_NEAR(meter.PeakWindowRms(offsets), std::sqrt(loudest), 1e-5f);
        EXPECT_NEAR(meter.PeakWindowRms(), PeakWindowRms(clip), 1e-6f);
    }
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

// A pad held for seconds, alone and dry: any seam in the way the loop is made
// would show as one step far larger than the pad's own from sample to sample,
// and anything left over from it as sound after the pad has died away.
TEST(MusicSynthTest, AHeldNoteHasNoSeamAnywhereAndThenSilence) {
    MusicScore score;
    score.tempo = 60;  // a beat a second
    score.bars = 5;
    score.reverbWet = 0;
    AddNote(score, Instrument::Pad, 0.0f, 10.0f, 57, 0.8f);
    const PcmBuffer loop = RenderLoop(score);
    ASSERT_EQ(loop.Frames(), 20 * SynthSampleRate);
    const auto at = [&loop](int64_t frame, int channel) { return loop.samples[static_cast<size_t>(frame * 2 + channel)]; };
    for (int channel = 0; channel < 2; ++channel) {
        // The largest step in each tenth of a second of the held part.
        std::vector<float> largest;
        for (int64_t from = 2 * SynthSampleRate; from < 9 * SynthSampleRate; from += SynthSampleRate / 10) {
            float step = 0;
            for (int64_t f = from; f < from + SynthSampleRate / 10; ++f) step = std::max(step, std::fabs(at(f, channel) - at(f - 1, channel)));
            largest.push_back(step);
        }
        // The detuned saws beat, so every few tenths have a larger step; a seam stands out above them all.
        std::sort(largest.begin(), largest.end());
        EXPECT_LE(largest.back(), 1.5f * largest[largest.size() * 9 / 10]) << "channel " << channel;
        float after = 0;
        for (int64_t f = 13 * SynthSampleRate; f < loop.Frames(); ++f) after = std::max(after, std::fabs(at(f, channel)));
        EXPECT_LT(after, 0.01f * PeakLevel(loop)) << "channel " << channel;
    }
}

// Keeps what the renderer stores, counting how often each sample was written.
class CountingStore final : public LoopStore {
public:
    explicit CountingStore(std::vector<int>& writes) : writes_(writes) {}
    void Write(size_t at, std::span<const float> samples) override {
        if (samples_.size() < at + samples.size()) samples_.resize(at + samples.size());
        if (writes_.size() < samples_.size()) writes_.resize(samples_.size());
        std::copy(samples.begin(), samples.end(), samples_.begin() + static_cast<std::ptrdiff_t>(at));
        for (size_t i = at; i < at + samples.size(); ++i) ++writes_[i];
    }
    void Read(size_t at, std::span<float> samples) const override {
        std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(at), samples.size(), samples.begin());
    }

private:
    std::vector<int>& writes_;
    std::vector<float> samples_;
};

TEST(MusicSynthTest, AStoreOfItsOwnHoldsEverySampleOnceAndGivesTheSameLoop) {
    std::vector<int> writes;
    LoopRenderer renderer(MenuTheme(), std::make_unique<CountingStore>(writes));
    while (!renderer.Step()) {
    }
    ASSERT_EQ(writes.size(), renderer.SampleCount());
    EXPECT_TRUE(std::all_of(writes.begin(), writes.end(), [](int n) { return n == 1; }));
    std::vector<float> samples(renderer.SampleCount());
    renderer.Read(0, samples);
    EXPECT_EQ(samples, SynthesiseMusic(MusicTrack::Menu).samples);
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
