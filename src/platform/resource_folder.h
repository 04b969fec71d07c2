// The folder the game's resources are read from: "resources" next to the
// executable unless the program chose another one (a command-line option).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Rimefold::ResourceFolder {

// Reads a whole file; nothing when it cannot be read.
using FileReader = std::function<std::optional<std::string>(const std::filesystem::path& path)>;

// The chosen folder, else <folder of the executable>/resources.
std::filesystem::path Get();
// The folder of the running program (the working folder when it cannot be told).
std::filesystem::path ExecutableFolder();
// Call before anything loads a resource; an empty path restores the default.
void Set(std::filesystem::path folder);

// Every layer reads resource files through this, so one reader installed by the
// backend (SDL's, which also reaches the assets inside a phone's application
// package) serves the configuration, the string table, the fonts and the sprites
// alike. What is not a regular file or is larger than FileCheck::MaxBytes is never
// read (platform/file_check.h); that, and a file that is there but fails to read,
// is logged once with the path and the reason and gives nothing, as a missing one.
std::optional<std::string> ReadFile(const std::filesystem::path& path);
// Empty restores plain file access.
void SetFileReader(FileReader reader);

}  // namespace Rimefold::ResourceFolder
