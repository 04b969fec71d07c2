// Cheer: the praise shown after a clearing move, from mild to loudest.
#pragma once

#include <cstdint>

namespace Rimefold::Core {

enum class Cheer : int32_t {
    None = 0,
    Chilly = 1,
    Frosty = 2,
    Blizzard = 3,
    Avalanche = 4,
};

}  // namespace Rimefold::Core
