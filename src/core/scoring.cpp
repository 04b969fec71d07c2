#include "core/scoring.h"

#include <algorithm>
#include <cmath>

namespace Rimefold::Core {

int32_t Scoring::Points(const ScoreRules& r, int32_t blocksPlaced, int32_t blocksCleared,
                        int32_t lines, int32_t chain, bool boardEmptied) {
    const int32_t placed = blocksPlaced * r.perBlockPlaced;
    if (lines <= 0) return placed;

    const int32_t base = blocksCleared * lines * r.perBlockCleared;
    // The step product stays in float and only the sum widens: saved scores depend on it.
    const float step = r.chainStep * static_cast<float>(std::max(0, chain - 1));
    const double multiplier = 1.0 + static_cast<double>(step);
    const double cleared = std::nearbyint(static_cast<double>(base) * multiplier);

    int32_t points = placed + static_cast<int32_t>(cleared);
    if (boardEmptied) points += r.clearBoardBonus;
    return points;
}

Cheer Scoring::CheerFor(int32_t lines, int32_t chain) {
    if (lines >= 4) return Cheer::Avalanche;
    if (lines == 3) return Cheer::Blizzard;
    if (lines == 2) return Cheer::Frosty;
    if (lines == 1 && chain >= 3) return Cheer::Chilly;
    return Cheer::None;
}

}  // namespace Rimefold::Core
