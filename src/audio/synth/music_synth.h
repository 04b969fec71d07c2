// The music of the game, synthesised as seamless stereo loops.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "audio/music_track.h"
#include "audio/synth/mastering.h"
#include "audio/synth/music_score.h"
#include "audio/synth/pcm_buffer.h"
#include "audio/synth/reverb.h"

namespace Rimefold {

// Where a loop waits until its loudness is known and it can be scaled: in
// memory unless the maker offers a place of its own (a file, so that the loop
// never sits in memory as floats). Samples are stereo interleaved.
class LoopStore {
public:
    virtual ~LoopStore() = default;
    virtual void Write(size_t at, std::span<const float> samples) = 0;
    virtual void Read(size_t at, std::span<float> samples) const = 0;
};

// What a whole loop's level comes to: the offset of each channel and the gain that
// brings it to the music's loudness. Known only once all of the loop has been made,
// unless it is known from before (the build made the loop once).
struct LoopLevel {
    std::array<float, 2> mean{};
    float gain = 1;
    bool operator==(const LoopLevel&) const = default;
};

// Renders a score as one stereo loop of exactly its length: tails that ring past
// the end (notes, reverb) are heard again at the start, so the last sample
// flows into the first.
//
// The loop is made front to back in blocks of a few seconds: each note is
// rendered into the blocks it rings over (the notes of the loop's end once
// more, a lap earlier, for the tails at its start), and each finished stretch
// goes through the room and the tone and into the store. The work comes in
// steps of a few milliseconds each (a note, a quarter second of the room), so
// the loop can be made on a worker thread or between frames on the main thread
// alike. It holds the notes of a block plus the longest tail, never the whole
// loop. Touches no shared state.
//
//   LoopRenderer renderer(MenuTheme());
//   while (!renderer.Step()) {}
//   renderer.Read(0, samples);
//
// With the level known from before, each finished stretch can be read at once,
// while the rest is made: the loop can play as it is made.
class LoopRenderer {
public:
    // Without a store the loop is kept in memory.
    explicit LoopRenderer(MusicScore score, std::unique_ptr<LoopStore> store = nullptr,
                          std::optional<LoopLevel> known = std::nullopt);

    // Does one step of the work; true once the loop is finished (then it does nothing).
    bool Step();
    bool Done() const { return stage_ == Stage::Done; }
    // Stereo interleaved samples in the loop.
    size_t SampleCount() const;
    // The samples from the loop's start that can be read: all once Done(), those finished
    // so far with the level known, else none.
    size_t ReadySamples() const;
    // Ready samples [at, at + out.size()), at their final level (the known one, when given).
    void Read(size_t at, std::span<float> out) const;
    // The level the whole loop measured; only once Done().
    LoopLevel MeasuredLevel() const { return measured_; }

private:
    enum class Stage { WarmUp, Loop, Done };
    // A note to render, at `start` seconds (a lap or more early for a tail).
    struct Play {
        double start = 0;
        size_t note = 0;
    };
    struct Played {
        double start = 0;  // seconds, with the player's timing
        float gain = 1;    // with the player's touch
        uint32_t seed = 0;
    };
    void Begin(Stage stage, int64_t from);
    bool RenderNextNote(int64_t blockEnd);
    void Finish(int64_t from, int64_t to);
    void Slide();

    MusicScore score_;
    int64_t loopFrames_;
    std::vector<Played> played_;  // one per score note
    std::vector<Play> plays_;     // by start
    // What the notes add to the current block and the tails after it: the airy
    // layer (which feeds the room) and the close one (bass and kit).
    PcmBuffer airy_, close_;
    Reverb room_;
    ToneShaper tone_;
    LevelMeter meter_;
    std::unique_ptr<LoopStore> store_;
    Stage stage_ = Stage::WarmUp;
    size_t next_ = 0;   // next of plays_
    int64_t made_ = 0;  // frames before this are finished
    LoopLevel measured_;
    std::optional<LoopLevel> known_;
};

// Stereo interleaved samples in the loop of a score.
size_t LoopSampleCount(const MusicScore& score);

// The whole loop at once (tools and tests).
PcmBuffer RenderLoop(const MusicScore& score);

// The score of a track.
MusicScore ThemeOf(MusicTrack track);

// The loop of a track: RenderLoop of its theme.
PcmBuffer SynthesiseMusic(MusicTrack track);

}  // namespace Rimefold
