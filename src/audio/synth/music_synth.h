// The music of the game, synthesised as seamless stereo loops.
#pragma once

#include "audio/music_track.h"
#include "audio/synth/music_score.h"
#include "audio/synth/pcm_buffer.h"

namespace Rimefold {

// Renders a score as one stereo loop of exactly its length: tails that ring past
// the end (notes, reverb) are folded back onto the start, so the last sample
// flows into the first. Takes tens to hundreds of milliseconds: call it off the
// main thread. Thread-safe (touches no shared state).
PcmBuffer RenderLoop(const MusicScore& score);

// The loop of a track: RenderLoop of its theme.
PcmBuffer SynthesiseMusic(MusicTrack track);

}  // namespace Rimefold
