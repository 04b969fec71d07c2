// The folder the game's resources are read from: "resources" next to the
// executable unless the program chose another one (a command-line option).
#pragma once

#include <filesystem>

namespace Rimefold::ResourceFolder {

// The chosen folder, else <folder of the executable>/resources.
std::filesystem::path Get();
// Call before anything loads a resource; an empty path restores the default.
void Set(std::filesystem::path folder);

}  // namespace Rimefold::ResourceFolder
