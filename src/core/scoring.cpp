#include "core/scoring.h"

#include <algorithm>
#include <cmath>

#include "core/saturating.h"

namespace Rimefold::Core {

int32_t Scoring::Points(const ScoreRules& r, int32_t blocksPlaced, int32_t blocksCleared,
                        int32_t lines, int32_t chain, bool boardEmptied) {
    // Worked in double, which holds every product of 32-bit rules exactly as long as
    // the points fit 32 bits, so rules near the limit saturate instead of wrapping.
    const double placed = static_cast<double>(blocksPlaced) * r.perBlockPlaced;
    if (lines <= 0) return SaturatingInt32(placed);

    const double base = static_cast<double>(blocksCleared) * lines * r.perBlockCleared;
    // The step product stays in float and only the sum widens: saved scores depend on it.
    const float step = r.chainStep * static_cast<float>(std::max(0, chain - 1));
    const double multiplier = 1.0 + static_cast<double>(step);
    const double cleared = std::nearbyint(base * multiplier);

    double points = placed + cleared;
    if (boardEmptied) points += r.clearBoardBonus;
    return SaturatingInt32(points);
}

Cheer Scoring::CheerFor(int32_t lines, int32_t chain) {
    if (lines >= 4) return Cheer::Avalanche;
    if (lines == 3) return Cheer::Blizzard;
    if (lines == 2) return Cheer::Frosty;
    if (lines == 1 && chain >= 3) return Cheer::Chilly;
    return Cheer::None;
}

}  // namespace Rimefold::Core
