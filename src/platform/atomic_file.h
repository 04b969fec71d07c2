// Replacing a file so that a crash or power cut at any instant leaves either the
// old content or the new one, never a torn file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Rimefold {

// Writes contents to "<path>.tmp", syncs its data to disk, renames it over path and
// syncs the folder. Creates the folder when missing. On failure returns false
// with a reason in error, and path keeps its previous content.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents, std::string* error);

}  // namespace Rimefold
