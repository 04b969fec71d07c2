/*
 * Deletes files from a folder by name, and checks that a cache's path holds a regular file.
 * Filesystem queries and removals take error codes, so a folder that cannot be opened yields no
 * entries and a file that cannot be removed stays.
 */
#include "platform/leftover_files.h"

#include <string>
#include <system_error>

#include "platform/log.h"

namespace Rimefold {

void RemoveFilesOf(const std::filesystem::path& folder, const std::function<bool(std::string_view name)>& isLeftover) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::error_code entryError;
        // The type check follows links, so a link to a regular file passes; remove then deletes
        // the link and not its target.
        if (!entry.is_regular_file(entryError) || !isLeftover(entry.path().filename().string())) continue;
        std::filesystem::remove(entry.path(), entryError);
    }
}

void RemoveTemporaryFiles(const std::filesystem::path& folder) {
    RemoveFilesOf(folder, [](std::string_view name) { return name.ends_with(".tmp"); });
}

bool CacheFileThere(const std::filesystem::path& path) {
    std::error_code error;
    // Does not follow links, so a link to a regular file is reported as a link and goes on to the
    // removal below.
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return false;
    if (status.type() == std::filesystem::file_type::regular) return true;
    std::filesystem::remove_all(path, error);
    Log::Warning("[Files] " + path.string() + " was not a file; " +
                 (error ? "it could not be removed (" + error.message() + ")" : std::string("it has been removed")));
    return false;
}

}  // namespace Rimefold
