/*
 * Hashes every number of a ReplayRules into one 20-bit identifier. Each step depends on the hash
 * so far, so the order of the Add calls is part of the result: reordering them or adding a number
 * gives unchanged rules a new identifier, unlike the one in codes already written.
 */
#include "core/rules_id.h"

#include <cstring>

#include "core/replay.h"

namespace Rimefold::Core {
namespace {

// FNV-1a over 32-bit words: stable across builds and devices, unlike std::hash.
class WordHash {
public:
    // Shifts take the lowest byte first, so the machine's byte order does not matter.
    void Add(uint32_t word) {
        for (int32_t i = 0; i < 4; ++i) {
            hash_ ^= (word >> (8 * i)) & 0xFFu;
            hash_ *= 16777619u;
        }
    }
    void Add(int32_t number) { Add(static_cast<uint32_t>(number)); }
    // memcpy, not std::bit_cast: the browser build's standard library lacks it.
    void Add(float number) {
        uint32_t bits = 0;
        std::memcpy(&bits, &number, sizeof bits);
        Add(bits);
    }
    void Add(const DealerSettings& d) {
        for (const float f : {d.small, d.medium, d.large, d.huge, d.fairChance, d.helpChance}) Add(f);
    }
    uint32_t Value() const { return hash_; }

private:
    uint32_t hash_ = 2166136261u;
};

}  // namespace

uint32_t RulesIdOf(const ReplayRules& rules) {
    WordHash h;
    const ScoreRules& s = rules.score;
    h.Add(s.perBlockPlaced);
    h.Add(s.perBlockCleared);
    h.Add(s.chainStep);
    h.Add(s.chainGrace);
    h.Add(s.clearBoardBonus);
    h.Add(rules.classic.start);
    h.Add(rules.classic.end);
    h.Add(rules.classic.rampScore);
    h.Add(rules.thawRows);
    h.Add(rules.secondChances);
    constexpr uint32_t Mask = (1u << RulesIdBits) - 1;
    // Folds the upper 12 bits onto the lower ones, so the whole hash counts.
    const uint32_t id = (h.Value() ^ (h.Value() >> RulesIdBits)) & Mask;
    return id == 0 ? 1 : id;
}

}  // namespace Rimefold::Core
