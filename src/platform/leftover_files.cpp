#include "platform/leftover_files.h"

#include <string>
#include <system_error>

namespace Rimefold {

void RemoveFilesOf(const std::filesystem::path& folder, const std::function<bool(std::string_view name)>& isLeftover) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::error_code entryError;
        if (!entry.is_regular_file(entryError) || !isLeftover(entry.path().filename().string())) continue;
        std::filesystem::remove(entry.path(), entryError);
    }
}

void RemoveTemporaryFiles(const std::filesystem::path& folder) {
    RemoveFilesOf(folder, [](std::string_view name) { return name.ends_with(".tmp"); });
}

}  // namespace Rimefold
