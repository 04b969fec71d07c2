#include "platform/resource_folder.h"

#include <system_error>

namespace Rimefold::ResourceFolder {
namespace {

std::filesystem::path& Chosen() {
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path ExecutableFolder() {
    std::error_code code;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", code);
    if (code) return std::filesystem::current_path(code);
    return executable.parent_path();
}

}  // namespace

std::filesystem::path Get() {
    if (!Chosen().empty()) return Chosen();
    return ExecutableFolder() / "resources";
}

void Set(std::filesystem::path folder) { Chosen() = std::move(folder); }

}  // namespace Rimefold::ResourceFolder
