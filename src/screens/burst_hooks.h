// BurstHooks: the particle effects a popup asks for. The particle bursts live
// in the views layer; the scene wires these to them, and while a hook is
// empty the popup simply shows no particles.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/color.h"
#include "engine/geometry.h"

namespace Rimefold {

struct BurstHooks {
    // `count` sparkles of `color` flying from world point `from` at `speed` units a second.
    std::function<void(Vec3 from, Color color, int32_t count, float speed)> sparkles;
    // `count` pieces of confetti falling over the whole screen.
    std::function<void(int32_t count)> confetti;

    void Sparkles(Vec3 from, Color color, int32_t count, float speed) const {
        if (sparkles) sparkles(from, color, count, speed);
    }
    void Confetti(int32_t count) const {
        if (confetti) confetti(count);
    }
};

}  // namespace Rimefold
