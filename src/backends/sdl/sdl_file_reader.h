// Reads whole files through SDL_RWops, which on Android also reaches the
// assets inside the application package. Install with ResourceFolder::SetFileReader.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Rimefold {

std::optional<std::string> ReadFileWithSdl(const std::filesystem::path& path);

}  // namespace Rimefold
