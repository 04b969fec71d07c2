// Clearing away what a run that was killed left in a folder of the game's own:
// temporary files of writes that never reached their rename, scratch files that
// never lost their name.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace Rimefold {

// Removes the regular files of folder (not of its subfolders) whose names isLeftover accepts.
void RemoveFilesOf(const std::filesystem::path& folder, const std::function<bool(std::string_view name)>& isLeftover);

// Removes the files of folder whose names end in ".tmp": call before anything writes there.
void RemoveTemporaryFiles(const std::filesystem::path& folder);

// For a file name of a cache's own: whether a regular file is there. Anything else
// under that name (a folder, a link, a device) is removed first, with a warning, so
// that it blocks no later store of the file.
bool CacheFileThere(const std::filesystem::path& path);

}  // namespace Rimefold
