// Screen preview: a developer's way to photograph one screen or popup
// (`rimefold --screenshot out.png --after 2 --show result-won`). Once the
// start-up has brought up the home screen, it opens the named one with
// sample content.
#pragma once

#include <string_view>

namespace Rimefold {

struct InterfaceScene;

// Adds the preview's director to the scene; `name` is one of ShowNames.
void AddScreenPreview(InterfaceScene& scene, std::string_view name);

}  // namespace Rimefold
