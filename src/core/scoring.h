// Scoring: the two pure functions behind every move's points and praise.
#pragma once

#include <cstdint>

#include "core/cheer.h"
#include "core/score_rules.h"

namespace Rimefold::Core {

class Scoring {
public:
    // Points of one move. blocksCleared counts every cell of the full lines, frozen blocks
    // that only cracked included; chain is the chain after this move (this move counted).
    // Without a full line only the placed cells score, whatever boardEmptied says.
    static int32_t Points(const ScoreRules& r, int32_t blocksPlaced, int32_t blocksCleared,
                          int32_t lines, int32_t chain, bool boardEmptied);

    static Cheer CheerFor(int32_t lines, int32_t chain);
};

}  // namespace Rimefold::Core
