// The music of the game, synthesised as seamless stereo loops.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio/music_track.h"
#include "audio/synth/music_score.h"
#include "audio/synth/pcm_buffer.h"
#include "audio/synth/reverb.h"

namespace Rimefold {

// Renders a score as one stereo loop of exactly its length: tails that ring past
// the end (notes, reverb) are folded back onto the start, so the last sample
// flows into the first.
//
// The work comes in steps of a few milliseconds each (a note, a second of the
// room), so the loop can be made on a worker thread or between frames on the
// main thread alike. The whole loop takes a few hundred milliseconds and holds
// one float buffer of the loop plus its tail. Touches no shared state.
//
//   LoopRenderer renderer(MenuTheme());
//   while (!renderer.Step()) {}
//   PcmBuffer loop = renderer.Take();
class LoopRenderer {
public:
    explicit LoopRenderer(MusicScore score);

    // Does one step of the work; true once the loop is finished (then it does nothing).
    bool Step();
    bool Done() const { return stage_ == Stage::Done; }
    // The finished loop; empty before Done() or after an earlier Take().
    PcmBuffer Take();

private:
    enum class Stage { AiryNotes, WarmUpRoom, Room, CloseNotes, Tone, Finish, Done };
    struct Played {
        double start = 0;  // seconds, with the player's timing
        float gain = 1;    // with the player's touch
        uint32_t seed = 0;
    };
    void RenderNotes(bool close, float scale);
    bool RunRoom(size_t from, bool keep);

    MusicScore score_;
    std::vector<Played> played_;  // one per score note
    PcmBuffer mix_;               // the loop plus the longest tail, until folded
    Reverb room_;
    Stage stage_ = Stage::AiryNotes;
    size_t note_ = 0;   // next score note of the current stage
    size_t frame_ = 0;  // next stereo sample of the room's current lap
};

// The whole loop at once (tools and tests).
PcmBuffer RenderLoop(const MusicScore& score);

// The score of a track.
MusicScore ThemeOf(MusicTrack track);

// The loop of a track: RenderLoop of its theme.
PcmBuffer SynthesiseMusic(MusicTrack track);

}  // namespace Rimefold
