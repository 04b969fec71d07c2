#include "audio/synth/music_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "audio/synth/instruments.h"
#include "audio/synth/mastering.h"
#include "audio/synth/noise.h"
#include "audio/synth/reverb.h"

namespace Rimefold {
namespace {

constexpr double TailSeconds = 8.0;   // longest ring of any note
constexpr float MusicRms = 0.22f;     // loudest 50 ms, about -13 dBFS
constexpr float MusicPeak = 0.8f;     // about -2 dBFS
constexpr float CloseToRoom = 0.12f;  // how much of the bass and the kit reaches the reverb
constexpr double ReverbWarmUpSeconds = 4.0;  // the room's tail has fallen far below -100 dB by then
// Phone speakers give little below 300 Hz: less weight down there, more shimmer on top.
constexpr LoopTone SpeakerTone{.lowHz = 140, .lowGain = 0.5f, .highHz = 2800, .highGain = 2.6f};

constexpr std::array<Partial, 3> GlassTimbre = {{{1.0f, 1.0f, 0.7f}, {2.32f, 0.3f, 0.3f}, {4.25f, 0.12f, 0.12f}}};
constexpr std::array<Partial, 6> PluckTimbre = {{{1.0f, 1.0f, 0.35f}, {2.0f, 0.35f, 0.14f}, {3.0f, 0.18f, 0.08f},
                                                 {4.0f, 0.1f, 0.05f}, {5.0f, 0.06f, 0.035f}, {6.0f, 0.04f, 0.025f}}};

// The melody's music-box bell, ringing for `ring` seconds, with a glassy top
// whose quick upper partials carry the tune on a small speaker.
std::array<Partial, 7> BellTimbre(float ring) {
    return {{{1.0f, 1.0f, ring},
             {2.0f, 0.45f, ring * 0.5f},
             {3.0f, 0.2f, ring * 0.3f},
             {4.2f, 0.24f, ring * 0.18f},
             {5.4f, 0.15f, ring * 0.1f},
             {6.8f, 0.08f, ring * 0.06f},
             {9.1f, 0.04f, ring * 0.04f}}};
}

bool IsClose(Instrument instrument) {
    switch (instrument) {
        case Instrument::Bass:
        case Instrument::Kick:
        case Instrument::Snare:
        case Instrument::Hat:
        case Instrument::Shaker: return true;
        case Instrument::Pad:
        case Instrument::Bell:
        case Instrument::Glass:
        case Instrument::Pluck: return false;
    }
    return false;
}

void RenderNote(PcmBuffer& out, const MusicScore& score, const ScoreNote& n, double start, float gain, uint32_t seed) {
    const double length = n.beats * score.SecondsPerBeat();
    const Note note{start, length, NoteHz(n.midi), gain, n.pan};
    switch (n.instrument) {
        case Instrument::Pad: AddPad(out, note, score.padCutoffHz); break;
        case Instrument::Bell: {
            const auto timbre = BellTimbre(score.bellRing);
            AddStruck(out, note, timbre, 0.004);
            break;
        }
        case Instrument::Glass: AddStruck(out, note, GlassTimbre, 0.003); break;
        case Instrument::Pluck: AddStruck(out, note, PluckTimbre, 0.003); break;
        case Instrument::Bass: AddBass(out, note); break;
        case Instrument::Kick: AddKick(out, start, gain); break;
        case Instrument::Snare:
            AddNoise(out, {.start = start, .attack = 0.004, .ring = 0.07, .length = 0.3, .fromHz = 2600, .toHz = 1800,
                           .q = 0.6f, .gain = gain, .pan = n.pan, .seed = seed});
            break;
        case Instrument::Hat:
            AddNoise(out, {.start = start, .attack = 0.002, .ring = 0.025, .length = 0.12, .fromHz = 8000, .toHz = 8000,
                           .q = 0.7f, .shape = NoiseShape::HighPass, .topHz = 15000, .gain = gain, .pan = n.pan, .seed = seed});
            break;
        case Instrument::Shaker:
            AddNoise(out, {.start = start, .attack = 0.012, .ring = 0.03, .length = 0.12, .fromHz = 6500, .toHz = 6000,
                           .q = 0.9f, .topHz = 14000, .gain = gain, .pan = n.pan, .seed = seed});
            break;
    }
}

int64_t FrameAt(double seconds) { return std::llround(seconds * SynthSampleRate); }

constexpr int64_t TailFrames = static_cast<int64_t>(TailSeconds * SynthSampleRate);
constexpr int64_t BlockFrames = 4 * SynthSampleRate;       // finished between two slides of the note layers
constexpr int64_t ChunkFrames = SynthSampleRate / 4;       // through the room and the tone in one step
constexpr int64_t ReverbWarmUpFrames = static_cast<int64_t>(ReverbWarmUpSeconds * SynthSampleRate);
constexpr int64_t ToneWarmUpFrames = static_cast<int64_t>(ToneShaper::WarmUpSeconds * SynthSampleRate);

// A note layer: the current block and the longest tail after it.
PcmBuffer Layer() {
    PcmBuffer layer;
    layer.channels = 2;
    layer.samples.assign(static_cast<size_t>(BlockFrames + TailFrames) * 2, 0.0f);
    return layer;
}

class MemoryStore final : public LoopStore {
public:
    // Grows as the loop is written, front to back: filling it all at once would be one long step.
    explicit MemoryStore(size_t samples) { samples_.reserve(samples); }
    void Write(size_t at, std::span<const float> samples) override {
        if (at + samples.size() > samples_.size()) samples_.resize(at + samples.size());
        std::copy(samples.begin(), samples.end(), samples_.begin() + static_cast<std::ptrdiff_t>(at));
    }
    void Read(size_t at, std::span<float> samples) const override {
        const size_t there = std::min(samples.size(), samples_.size() - std::min(at, samples_.size()));
        std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(at), there, samples.begin());
        std::fill(samples.begin() + static_cast<std::ptrdiff_t>(there), samples.end(), 0.0f);
    }

private:
    std::vector<float> samples_;
};

}  // namespace

// The bass and the kit go into a layer of their own: a little of it reaches the
// room with the airy layer, all of it is heard dry.
LoopRenderer::LoopRenderer(MusicScore score, std::unique_ptr<LoopStore> store, std::optional<LoopLevel> known)
    : score_(std::move(score)),
      loopFrames_(FrameAt(score_.LoopSeconds())),
      airy_(Layer()),
      close_(Layer()),
      room_(SynthSampleRate, {}),
      tone_(SpeakerTone, SynthSampleRate),
      meter_(2, SynthSampleRate),
      store_(store ? std::move(store) : std::make_unique<MemoryStore>(SampleCount())),
      known_(known) {
    // A touch of human timing and touch: notes land up to 6 ms late and vary in level.
    Noise feel(2024);
    uint32_t seed = 1;
    played_.reserve(score_.notes.size());
    for (const ScoreNote& n : score_.notes) {
        Played p;
        p.start = n.beat * score_.SecondsPerBeat() + feel.Between(0.0f, 0.006f);
        p.gain = n.gain * feel.Between(0.92f, 1.06f);
        p.seed = ++seed;
        played_.push_back(p);
    }
    // Every note, and again a lap earlier (or more) while its tail could still
    // reach the loop's start: that is how the end rings on into the start. A
    // lap is the loop's length in whole frames, so a tail lands on the very
    // frames it rang on past the end.
    const double loop = static_cast<double>(loopFrames_) / SynthSampleRate;
    for (size_t i = 0; i < played_.size(); ++i) {
        for (double start = played_[i].start; start > -TailSeconds; start -= loop) {
            plays_.push_back({start, i});
            if (loop <= 0) break;
        }
    }
    std::sort(plays_.begin(), plays_.end(),
              [](const Play& a, const Play& b) { return a.start != b.start ? a.start < b.start : a.note < b.note; });
    // The room and the tone first hear the loop's last seconds, so that what
    // rings at the end is already ringing at the start.
    Begin(Stage::WarmUp, loopFrames_ - std::min(loopFrames_, ReverbWarmUpFrames));
}

size_t LoopRenderer::SampleCount() const { return LoopSampleCount(score_); }

size_t LoopSampleCount(const MusicScore& score) { return static_cast<size_t>(std::max<int64_t>(FrameAt(score.LoopSeconds()), 0)) * 2; }

void LoopRenderer::Begin(Stage stage, int64_t from) {
    stage_ = stage;
    next_ = 0;
    made_ = from;
    for (PcmBuffer* layer : {&airy_, &close_}) {
        std::fill(layer->samples.begin(), layer->samples.end(), 0.0f);
        layer->firstFrame = from;
    }
}

// Renders the next note that starts before `blockEnd` into its layer; false when there is none.
bool LoopRenderer::RenderNextNote(int64_t blockEnd) {
    while (next_ < plays_.size()) {
        const Play& play = plays_[next_];
        const int64_t first = FrameAt(play.start);
        if (first >= blockEnd) return false;
        ++next_;
        if (first + TailFrames <= made_) continue;  // rung out before what is left to make
        const ScoreNote& n = score_.notes[play.note];
        const Played& p = played_[play.note];
        RenderNote(IsClose(n.instrument) ? close_ : airy_, score_, n, play.start, p.gain, p.seed);
        return true;
    }
    return false;
}

// Frames [from, to) of the block, whose notes are all in: the room hears the
// airy layer and a little of the close one, the tone shapes the mix. In the
// loop proper the result replaces the airy layer's frames and goes to the store.
void LoopRenderer::Finish(int64_t from, int64_t to) {
    const bool keep = stage_ == Stage::Loop;
    const int64_t toneFrom = loopFrames_ - std::min(loopFrames_, ToneWarmUpFrames);
    const auto index = [this](int64_t frame) { return static_cast<size_t>(frame - airy_.firstFrame) * 2; };
    for (int64_t f = from; f < to; ++f) {
        float* mix = &airy_.samples[index(f)];
        const float* close = &close_.samples[index(f)];
        const float inL = mix[0] + CloseToRoom * close[0];
        const float inR = mix[1] + CloseToRoom * close[1];
        float wetL = 0, wetR = 0;
        room_.Process(inL, inR, wetL, wetR);
        if (!keep && f < toneFrom) continue;
        float left = inL + score_.reverbWet * wetL + (1.0f - CloseToRoom) * close[0];
        float right = inR + score_.reverbWet * wetR + (1.0f - CloseToRoom) * close[1];
        tone_.Process(left, right);
        if (!keep) continue;
        mix[0] = left;
        mix[1] = right;
        meter_.Add({mix, 2});
    }
    if (keep && to > from) store_->Write(static_cast<size_t>(from) * 2, {&airy_.samples[index(from)], static_cast<size_t>(to - from) * 2});
}

// Moves both layers on by a block: the tails already rendered past it stay.
void LoopRenderer::Slide() {
    const auto shift = static_cast<std::ptrdiff_t>(BlockFrames * 2);
    for (PcmBuffer* layer : {&airy_, &close_}) {
        std::copy(layer->samples.begin() + shift, layer->samples.end(), layer->samples.begin());
        std::fill(layer->samples.end() - shift, layer->samples.end(), 0.0f);
        layer->firstFrame += BlockFrames;
    }
}

bool LoopRenderer::Step() {
    if (stage_ == Stage::Done) return true;
    const int64_t blockEnd = std::min(airy_.firstFrame + BlockFrames, loopFrames_);
    if (RenderNextNote(blockEnd)) return false;
    const int64_t to = std::min(made_ + ChunkFrames, blockEnd);
    Finish(made_, to);
    made_ = to;
    if (made_ < blockEnd) return false;
    if (made_ < loopFrames_) {
        Slide();
        return false;
    }
    if (stage_ == Stage::WarmUp) {
        Begin(Stage::Loop, 0);
        return false;
    }
    // The whole loop has been heard: its offset and loudness are known.
    measured_.mean = {meter_.Mean(0), meter_.Mean(1)};
    measured_.gain = meter_.LoudnessGain(MusicRms, MusicPeak, measured_.mean);
    airy_ = {};
    close_ = {};
    stage_ = Stage::Done;
    return true;
}

size_t LoopRenderer::ReadySamples() const {
    if (Done()) return SampleCount();
    return known_ && stage_ == Stage::Loop ? static_cast<size_t>(made_) * 2 : 0;
}

void LoopRenderer::Read(size_t at, std::span<float> out) const {
    const size_t ready = ReadySamples();
    if (at > ready || out.size() > ready - at) {
        std::fill(out.begin(), out.end(), 0.0f);
        return;
    }
    store_->Read(at, out);
    const LoopLevel& level = known_ ? *known_ : measured_;
    for (size_t i = 0; i < out.size(); ++i) out[i] = (out[i] - level.mean[(at + i) % 2]) * level.gain;
}

PcmBuffer RenderLoop(const MusicScore& score) {
    LoopRenderer renderer(score);
    while (!renderer.Step()) {
    }
    PcmBuffer loop;
    loop.channels = 2;
    loop.samples.resize(renderer.SampleCount());
    renderer.Read(0, loop.samples);
    return loop;
}

MusicScore ThemeOf(MusicTrack track) {
    switch (track) {
        case MusicTrack::Menu: return MenuTheme();
        case MusicTrack::Game: return GameTheme();
    }
    return {};
}

PcmBuffer SynthesiseMusic(MusicTrack track) { return RenderLoop(ThemeOf(track)); }

}  // namespace Rimefold
