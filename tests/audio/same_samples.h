// Whether two clips hold the same samples, frame for frame and channel for channel.
#pragma once

#include <cstddef>

#include "engine/audio_clip.h"

namespace Rimefold {

inline bool SameSamples(const AudioClip* a, const AudioClip* b) {
    if (a == nullptr || b == nullptr || a->Frames() != b->Frames() || a->Channels() != b->Channels()) return false;
    for (size_t f = 0; f < a->Frames(); ++f) {
        for (int c = 0; c < a->Channels(); ++c) {
            if (a->At(f, c) != b->At(f, c)) return false;
        }
    }
    return true;
}

}  // namespace Rimefold
