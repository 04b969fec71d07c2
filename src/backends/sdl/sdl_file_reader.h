// Reads whole files through SDL_RWops, which on Android also reaches the
// assets inside the application package. Install with Resources::SetFileReader.
#pragma once

#include <optional>
#include <string>

namespace Rimefold {

std::optional<std::string> ReadFileWithSdl(const std::string& path);

}  // namespace Rimefold
