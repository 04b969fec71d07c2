// Mode: which kind of game a session plays.
#pragma once

#include <cstdint>

namespace Rimefold::Core {

enum class Mode : int32_t {
    Classic = 0,  // endless, the dealer ramps with the score
    Level = 1,    // a numbered level with goals and perhaps a move limit
};

}  // namespace Rimefold::Core
