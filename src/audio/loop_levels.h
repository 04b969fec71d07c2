// The levels of the game's two music loops as the build measured them, shipped with a
// browser build: without a thread there is no making a whole loop before it plays, and a
// loop's level is known only once all of it is made. With the level known, a loop plays
// as it is made (LoopRenderer). A small file: this build's synthesiser's key, and per
// loop its level and the check of its 16-bit samples, by which a loop made as it plays
// is known to be the very loop the build made.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "audio/music_track.h"
#include "audio/synth/music_synth.h"

namespace Rimefold {

struct ShippedLoopLevel {
    LoopLevel level;
    uint64_t sampleCheck = 0;  // of the whole loop's 16-bit samples
};
using ShippedLoopLevels = std::array<std::optional<ShippedLoopLevel>, 2>;  // menu, game

// The levels in `file` when it is whole and made by this build's synthesiser; else none.
ShippedLoopLevels ReadLoopLevels(const std::filesystem::path& file);
bool WriteLoopLevels(const std::filesystem::path& file, const ShippedLoopLevel& menu, const ShippedLoopLevel& game);
// The loop of `track` made whole, as the file keeps it.
ShippedLoopLevel MeasureLoopLevel(MusicTrack track);

}  // namespace Rimefold
