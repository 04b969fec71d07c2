// Reading a level pack file for the lab, with the game's own JSON reader.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/level_def.h"

namespace Rimefold {

struct PackFile {
    std::optional<std::vector<Core::LevelDef>> levels;  // nothing when the file is unusable
    std::string error;                                  // why, naming the file
};

// A file that cannot be read, is not a JSON object, or holds no levels is unusable.
// Levels are not validated here (that is CheckPack).
PackFile ReadPackFile(const std::string& path);

}  // namespace Rimefold
