#include "app/rimefold/program_scene.h"

#include "app/rimefold/demo_scene.h"
#include "app/rimefold/gallery.h"

namespace Rimefold {

void BuildProgramScene(Scene& scene, const ProgramOptions& options) {
    if (options.gallery) {
        BuildGallery(scene);
        return;
    }
    BuildDemoScene(scene);
}

}  // namespace Rimefold
