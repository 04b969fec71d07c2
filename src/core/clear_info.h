// ClearInfo: what one placement and the sweep after it did to a board.
#pragma once

#include <array>
#include <cstdint>

#include "core/bits.h"

namespace Rimefold::Core {

struct ClearInfo {
    uint64_t placed = 0;            // cells the placed piece covered
    uint32_t rows = 0;              // bit r: row r was full after placing
    uint32_t cols = 0;              // bit c: column c was full after placing
    uint64_t swept = 0;             // every cell of every full line
    uint64_t removed = 0;           // cells the sweep emptied
    uint64_t cracked = 0;           // thick ice that lost a layer; these cells stay filled
    std::array<int32_t, 4> gems{};  // entry k: gems of kind k removed; entry 0 stays 0
    int32_t iceBroken = 0;          // frozen blocks that broke

    int32_t Lines() const { return Bits::Count(rows) + Bits::Count(cols); }
    int32_t GemTotal() const { return gems[1] + gems[2] + gems[3]; }
};

}  // namespace Rimefold::Core
