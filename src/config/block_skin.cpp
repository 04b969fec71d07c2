/*
 * Picks a tone's picture by clamped index: with seven pictures, tone 9 gives the last.
 */
#include "config/block_skin.h"

#include <algorithm>

namespace Rimefold {

std::optional<std::string_view> BlockSkin::Block(int tone) const {
    if (blocks.empty()) return std::nullopt;
    const int last = static_cast<int>(blocks.size()) - 1;
    return blocks[static_cast<size_t>(std::clamp(tone, 0, last))];
}

}  // namespace Rimefold
