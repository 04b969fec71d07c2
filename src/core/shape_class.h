// ShapeClass: the size class of an outline; the dealer weighs its draws per class.
#pragma once

#include <cstdint>

namespace Rimefold::Core {

enum class ShapeClass : int32_t {
    Small = 0,
    Medium = 1,
    Large = 2,
    Huge = 3,
};

inline constexpr int32_t ShapeClassCount = 4;

}  // namespace Rimefold::Core
