// Writes synthesised clips as 16-bit PCM WAV files for listening and checking.
#pragma once

#include <filesystem>
#include <string>

#include "audio/synth/pcm_buffer.h"

namespace Rimefold {

// Writes `clip` to `path`, rounding to 16 bits with clamping; returns an empty
// string on success, else what went wrong.
std::string WriteWav(const PcmBuffer& clip, const std::filesystem::path& path);

}  // namespace Rimefold
