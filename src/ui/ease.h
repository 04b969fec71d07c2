// Ease: the twelve easing curves every animation of the game chooses from.
//
// The numeric values are stored and passed around as plain numbers, so they are
// fixed. Note OutCubic (4) comes before InCubic (5), unlike the quadratic trio.
#pragma once

#include <cstdint>

namespace Rimefold {

enum class Ease : int32_t {
    Linear = 0,
    InQuad = 1,
    OutQuad = 2,
    InOutQuad = 3,
    OutCubic = 4,
    InCubic = 5,
    InOutCubic = 6,
    OutBack = 7,
    InBack = 8,
    OutElastic = 9,
    OutBounce = 10,
    InOutSine = 11,
};

inline constexpr int32_t EaseCount = 12;

// The curve at progress t, in single precision. t is normally in [0, 1]; the
// back and elastic curves leave [0, 1] in between. A value outside the
// enumeration evaluates as Linear.
float EaseValue(Ease e, float t);

}  // namespace Rimefold
