/*
 * Puts the static input state back to its starting values, since statics outlive any one engine.
 */
#include "engine/input.h"

namespace Rimefold {

void Input::Reset() {
    backPressed_ = false;
    pointerHeld_ = false;
    pointerWentDown_ = false;
    pointerWentUp_ = false;
    pointerPosition_ = {};
    multiTouch_ = false;
    dragThreshold_ = 10.0f;
}

}  // namespace Rimefold
