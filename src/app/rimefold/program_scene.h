// The scene the `rimefold` program shows. The interface builder plugs its
// scene in here; until then it is the engine's demo scene.
#pragma once

#include "app/rimefold/program_options.h"

namespace Rimefold {

class Scene;

// Called once, before the first frame, with the resource folder already chosen.
void BuildProgramScene(Scene& scene, const ProgramOptions& options);

}  // namespace Rimefold
