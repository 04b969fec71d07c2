// The game's sound effects, synthesised: short, soft-edged, mono clips with
// matched loudness. Deterministic: the same build always makes the same clips.
#pragma once

#include "ui/sfx.h"
#include "audio/synth/pcm_buffer.h"

namespace Rimefold {

// The clip of s; an empty buffer for a value outside the enumeration.
PcmBuffer SynthesiseEffect(Sfx s);

}  // namespace Rimefold
