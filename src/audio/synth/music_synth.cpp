#include "audio/synth/music_synth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "audio/synth/instruments.h"
#include "audio/synth/mastering.h"
#include "audio/synth/noise.h"
#include "audio/synth/reverb.h"

namespace Rimefold {
namespace {

constexpr double TailSeconds = 8.0;   // longest ring of any note, folded back onto the start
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

// Adds everything past `frames` back onto the start, wrapping as often as
// needed, and leaves the part past the loop silent.
void FoldOnto(PcmBuffer& buffer, int64_t frames) {
    const size_t loopSamples = static_cast<size_t>(frames * buffer.channels);
    for (size_t i = loopSamples; i < buffer.samples.size(); ++i) {
        buffer.samples[i % loopSamples] += buffer.samples[i];
        buffer.samples[i] = 0;
    }
}

void RemoveMean(PcmBuffer& buffer) {
    for (int32_t c = 0; c < buffer.channels; ++c) {
        double sum = 0;
        for (size_t i = static_cast<size_t>(c); i < buffer.samples.size(); i += static_cast<size_t>(buffer.channels)) sum += buffer.samples[i];
        const auto mean = static_cast<float>(sum / static_cast<double>(buffer.Frames()));
        for (size_t i = static_cast<size_t>(c); i < buffer.samples.size(); i += static_cast<size_t>(buffer.channels)) buffer.samples[i] -= mean;
    }
}

int64_t LoopFrames(const MusicScore& score) { return std::llround(score.LoopSeconds() * SynthSampleRate); }

size_t LoopSamples(const MusicScore& score) { return static_cast<size_t>(LoopFrames(score)) * 2; }

constexpr size_t RoomStepSamples = 2 * SynthSampleRate;  // one second of stereo per step

}  // namespace

// The bass and the kit are played twice: a little of them into the room with
// the airy layer, the rest straight into the mix once the room has been heard.
// One buffer then serves where two (airy and close) would be needed otherwise.
LoopRenderer::LoopRenderer(MusicScore score)
    : score_(std::move(score)), mix_(SilentBuffer(score_.LoopSeconds() + TailSeconds, 2)), room_(SynthSampleRate, {}) {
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
}

void LoopRenderer::RenderNotes(bool close, float scale) {
    // A step is one note of the stage (the others are skipped in the same step).
    while (note_ < score_.notes.size()) {
        const ScoreNote& n = score_.notes[note_];
        const Played& p = played_[note_++];
        if (close && !IsClose(n.instrument)) continue;
        RenderNote(mix_, score_, n, p.start, p.gain * (IsClose(n.instrument) ? scale : 1.0f), p.seed);
        return;
    }
}

// The room hears the mix from `from` for one step; with `keep` its tail joins
// the mix, written over each frame after reading it. True at the loop's end.
bool LoopRenderer::RunRoom(size_t from, bool keep) {
    const size_t end = std::min(LoopSamples(score_), from + RoomStepSamples);
    for (size_t i = from; i < end; i += 2) {
        float wetL = 0, wetR = 0;
        room_.Process(mix_.samples[i], mix_.samples[i + 1], wetL, wetR);
        if (keep) {
            mix_.samples[i] += score_.reverbWet * wetL;
            mix_.samples[i + 1] += score_.reverbWet * wetR;
        }
    }
    frame_ = end;
    return end == LoopSamples(score_);
}

bool LoopRenderer::Step() {
    switch (stage_) {
        case Stage::AiryNotes:
            RenderNotes(false, CloseToRoom);
            if (note_ == score_.notes.size()) {
                FoldOnto(mix_, LoopFrames(score_));
                // The room first hears the loop's last seconds, then the whole loop
                // is kept: its tail from the end of the loop is already ringing at the start.
                const size_t warmUp = std::min(LoopSamples(score_), static_cast<size_t>(ReverbWarmUpSeconds * SynthSampleRate) * 2);
                frame_ = LoopSamples(score_) - warmUp;
                stage_ = Stage::WarmUpRoom;
            }
            return false;
        case Stage::WarmUpRoom:
            if (RunRoom(frame_, false)) {
                frame_ = 0;
                stage_ = Stage::Room;
            }
            return false;
        case Stage::Room:
            if (RunRoom(frame_, true)) {
                note_ = 0;
                stage_ = Stage::CloseNotes;
            }
            return false;
        case Stage::CloseNotes:
            RenderNotes(true, 1.0f - CloseToRoom);
            if (note_ == score_.notes.size()) {
                FoldOnto(mix_, LoopFrames(score_));
                mix_.samples.resize(LoopSamples(score_));
                stage_ = Stage::Tone;
            }
            return false;
        case Stage::Tone:
            ShapeLoopTone(mix_, SpeakerTone);
            RemoveMean(mix_);
            stage_ = Stage::Finish;
            return false;
        case Stage::Finish:
            MatchLoudness(mix_, MusicRms, MusicPeak);
            stage_ = Stage::Done;
            return true;
        case Stage::Done: return true;
    }
    return true;
}

PcmBuffer LoopRenderer::Take() {
    if (!Done()) return {};
    PcmBuffer loop = std::move(mix_);
    mix_ = {};
    return loop;
}

PcmBuffer RenderLoop(const MusicScore& score) {
    LoopRenderer renderer(score);
    while (!renderer.Step()) {
    }
    return renderer.Take();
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
