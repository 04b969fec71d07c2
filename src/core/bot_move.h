// BotMove: one placement the bot considered, with its rating.
#pragma once

#include <cstdint>

namespace Rimefold::Core {

struct BotMove {
    int32_t slot = 0;
    int32_t row = 0;
    int32_t col = 0;
    double score = 0.0;  // the rating; higher is better
};

}  // namespace Rimefold::Core
