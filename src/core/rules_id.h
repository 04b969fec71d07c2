// A short identifier of the rules a Classic game is replayed under: every number of
// ReplayRules goes into it, so a code carries which rules it was played with and a
// replay under other rules can say so instead of refusing some move.
#pragma once

#include <cstdint>

namespace Rimefold::Core {

struct ReplayRules;

inline constexpr int32_t RulesIdBits = 20;

// Never 0, which stands for "not known" in a code.
uint32_t RulesIdOf(const ReplayRules& rules);

}  // namespace Rimefold::Core
