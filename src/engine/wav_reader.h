// Reads a RIFF WAVE file (16-bit integer or 32-bit float PCM, mono or stereo)
// into an AudioClip at 48 kHz, resampling other rates linearly.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio_clip.h"

namespace Rimefold {

// Null, with the reason in `error`, for anything it cannot read.
std::unique_ptr<AudioClip> ReadWav(std::string name, std::string_view bytes, std::string& error);

}  // namespace Rimefold
