// A mock game screen composed from the art: backdrop, board panel, an 8×8 board
// with blocks of every tone, gems, ice, a crack, a drop preview with its glow,
// and a tray of three pieces, drawn in the board view's layers and proportions.
#pragma once

#include <filesystem>
#include <string>

namespace Rimefold::Art {

// skin and backdrop are ids (skins/<skin>/, backdrops/<backdrop>.svg under artDir).
// Returns an error text naming the first picture that failed, empty on success.
std::string WriteMockBoard(const std::filesystem::path& artDir, const std::string& skin, const std::string& backdrop,
                           const std::filesystem::path& out);

}  // namespace Rimefold::Art
