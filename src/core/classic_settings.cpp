/*
 * Blends the start and end settings by score: 3000 of 6000 gives t 0.5.
 */
#include "core/classic_settings.h"

namespace Rimefold::Core {

DealerSettings ClassicSettings::At(int32_t score) const {
    // The guard avoids dividing by zero; Lerp clamps scores outside the ramp.
    const float t = rampScore <= 0 ? 1.0f : static_cast<float>(score) / static_cast<float>(rampScore);
    return DealerSettings::Lerp(start, end, t);
}

}  // namespace Rimefold::Core
