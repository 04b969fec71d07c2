// Rgba: a colour of the configuration, channels 0 to 1.
#pragma once

namespace Rimefold {

struct Rgba {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    bool operator==(const Rgba&) const = default;
};

}  // namespace Rimefold
