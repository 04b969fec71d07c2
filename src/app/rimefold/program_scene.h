// The scene the `rimefold` program shows: the game's interface scene over the
// player's data folder, or the interface gallery with --gallery.
#pragma once

#include <filesystem>
#include <functional>

#include "app/rimefold/program_options.h"
#include "engine/input.h"

namespace Rimefold {

class Scene;

// Called once, before the first frame, with the resource folder already chosen.
// `inject` queues input for the next frame (the autoplay bot's fingers).
// --data-dir when given, else the platform's folder for the player's data.
std::filesystem::path ProgramDataFolder(const ProgramOptions& options);

void BuildProgramScene(Scene& scene, const ProgramOptions& options, std::function<void(const InputEvent&)> inject);

}  // namespace Rimefold
