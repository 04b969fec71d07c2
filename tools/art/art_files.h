// Finding the SVG sources of the game's art.
#pragma once

#include <filesystem>
#include <vector>

namespace Rimefold::Art {

// Every *.svg file under root (recursively), as paths relative to root, sorted so
// that sheets and test names are the same on every machine. Empty if root is missing.
std::vector<std::filesystem::path> ListSvgFiles(const std::filesystem::path& root);

}  // namespace Rimefold::Art
