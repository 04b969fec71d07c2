/*
 * Runs Validate on the levels in order and keeps each non-empty message, with index i reported as
 * level i + 1.
 */
#include "pack_check.h"

namespace Rimefold {

std::vector<LevelFailure> CheckPack(const std::vector<Core::LevelDef>& levels) {
    std::vector<LevelFailure> failures;
    for (size_t i = 0; i < levels.size(); ++i) {
        std::string message = levels[i].Validate();
        if (!message.empty()) failures.push_back({static_cast<int32_t>(i) + 1, std::move(message)});
    }
    return failures;
}

}  // namespace Rimefold
