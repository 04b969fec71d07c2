// The scene the `rimefold` program shows: the game's interface scene over the
// player's data folder, or the interface gallery with --gallery.
#pragma once

#include "app/rimefold/program_options.h"

namespace Rimefold {

class Scene;

// Called once, before the first frame, with the resource folder already chosen.
void BuildProgramScene(Scene& scene, const ProgramOptions& options);

}  // namespace Rimefold
