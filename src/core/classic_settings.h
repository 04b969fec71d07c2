// ClassicSettings: the Classic difficulty ramp, from gentle deals at score 0 to tough ones
// at rampScore and beyond.
#pragma once

#include <cstdint>

#include "core/dealer_settings.h"

namespace Rimefold::Core {

struct ClassicSettings {
    DealerSettings start = DealerSettings::Gentle();
    DealerSettings end = DealerSettings::Tough();
    int32_t rampScore = 6000;  // 0 or less jumps straight to end

    // The dealer settings for a game at this score.
    DealerSettings At(int32_t score) const;
};

}  // namespace Rimefold::Core
