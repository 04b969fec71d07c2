// What the phone (or desktop) tells the game about itself through SDL: where
// the player's data lives and which languages the player prefers.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Rimefold {

// The platform's folder for the player's data; nothing (logged) when SDL has none.
std::optional<std::filesystem::path> SdlDataFolder();

// The preferred languages as tags ("pt-BR", "tr"), most preferred first; empty when unknown.
std::vector<std::string> SdlPreferredLanguages();

}  // namespace Rimefold
