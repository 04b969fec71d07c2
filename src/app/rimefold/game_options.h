// The game options of the `rimefold` program: --level N opens a level once the
// home screen is up (until the levels map offers it), --replay CODE replays a
// shared game, --autoplay lets the bot play Classic games through the interface.
#pragma once

#include <functional>

#include "engine/input.h"

namespace Rimefold {

struct InterfaceScene;
struct ProgramOptions;

// `inject` queues an input event for the next frame; needed by --autoplay only.
void AddGameOptions(InterfaceScene& scene, const ProgramOptions& options,
                    std::function<void(const InputEvent&)> inject);

}  // namespace Rimefold
