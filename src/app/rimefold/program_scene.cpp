#include "app/rimefold/program_scene.h"

#include "app/rimefold/demo_scene.h"

namespace Rimefold {

void BuildProgramScene(Scene& scene, const ProgramOptions&) { BuildDemoScene(scene); }

}  // namespace Rimefold
