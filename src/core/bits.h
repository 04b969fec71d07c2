// Bits: bit counts on cell masks and line bit sets.
#pragma once

#include <bit>
#include <cstdint>

namespace Rimefold::Core {

class Bits {
public:
    static constexpr int32_t Count(uint32_t value) { return std::popcount(value); }
    static constexpr int32_t Count(uint64_t value) { return std::popcount(value); }

    // Index of the lowest set bit; 64 when value is 0.
    static constexpr int32_t Lowest(uint64_t value) { return std::countr_zero(value); }
};

}  // namespace Rimefold::Core
