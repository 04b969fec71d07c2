// CenteredRow: keeps the active children of its node side by side, `spacing`
// apart, centred as a group, so that goals that do not exist leave no holes.
// Children keep their own sizes; only their anchored x changes.
#pragma once

#include "engine/behaviour.h"

namespace Rimefold {

class CenteredRow : public Behaviour {
public:
    float spacing = 0.0f;

    // Places the children now; also runs after every frame.
    void Arrange();
    void OnLateUpdate() override { Arrange(); }
};

}  // namespace Rimefold
