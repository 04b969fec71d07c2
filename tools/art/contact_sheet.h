// The contact sheet: every art file at one size on a labelled grid.
#pragma once

#include <filesystem>
#include <string>

namespace Rimefold::Art {

// Writes the sheet of every SVG under artDir, each rasterised to fit size × size,
// over a checkerboard that shows transparency, and prints "index  file" lines to
// stdout. Labels use fontFile when it opens, else the printed index is the key.
// Returns an error text, empty on success; files that fail to rasterise are
// marked on the sheet and named in the error.
std::string WriteContactSheet(const std::filesystem::path& artDir, int size, const std::filesystem::path& fontFile,
                              const std::filesystem::path& out);

}  // namespace Rimefold::Art
