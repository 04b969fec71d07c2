// LevelDef: one level of Level mode: its starting layout, goals, move limit, dealer and par.
// Read-only during play; Validate serves level authoring and is never called by play.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/dealer_settings.h"

namespace Rimefold::Core {

struct LevelDef {
    std::string layout = std::string(64, '.');  // 64-character layout text
    int32_t targetScore = 0;                    // 0 or less: no score goal
    std::vector<int32_t> gems = {0, 0, 0};      // gems to collect of kinds 1, 2, 3; 0: no goal
    bool breakIce = false;                      // goal: break every frozen block of the layout
    int32_t moves = 0;                          // move limit; 0 or less: none
    DealerSettings dealer = DealerSettings::Normal();
    float gemChance = 0.0f;  // chance of a gem per dealt piece while a gem goal is open
    int32_t par = 20;        // moves within which the level earns three stars
    std::string origin;      // free text for authors; the rules never read it

    // Gems of this kind (1 to 3) to collect; 0 for any other kind or a missing entry.
    int32_t GemGoal(int32_t kind) const;
    bool HasGemGoal() const;
    // Frozen blocks ("i" and "I") in the layout.
    int32_t IceInLayout() const;
    // 1 to 3 stars for winning within movesUsed moves.
    int32_t Stars(int32_t movesUsed) const;
    // Empty when the level is sound, else the message of the first problem found.
    std::string Validate() const;
    // An independent copy; an empty gems list becomes three zeros.
    LevelDef Copy() const;
};

}  // namespace Rimefold::Core
