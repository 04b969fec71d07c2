/*
 * Switches a behaviour on and off, using enableCalled_ to pair each OnDisable with an earlier
 * OnEnable.
 */
#include "engine/behaviour.h"

#include "engine/node.h"

namespace Rimefold {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!created_) return;
    if (enabled && GetNode()->ActiveInHierarchy() && !enableCalled_) {
        // Set before the callback, so a SetEnabled call inside OnEnable sees the new state.
        enableCalled_ = true;
        OnEnable();
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && created_ && GetNode()->ActiveInHierarchy(); }

}  // namespace Rimefold
