// Backdrop: one full-screen background of the themes popup. Pictures are file
// names of SVG sources under resources/art/; an empty name means no picture.
#pragma once

#include <cstdint>
#include <string>

#include "config/rgba.h"

namespace Rimefold {

struct Backdrop {
    std::string id = "glacier";
    std::string nameKey = "backdrop_glacier";
    int64_t price = 0;        // coins to unlock; 0 = free
    std::string background;   // cropped to fill the screen
    std::string preview;      // picture in the themes popup
    // Colour of texts drawn straight on the background (score, level number).
    Rgba ink{0.106f, 0.169f, 0.302f, 1.0f};
};

}  // namespace Rimefold
