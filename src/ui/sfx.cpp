/*
 * Looks up an effect's name by its enum value, with a range check before the array access.
 */
#include "ui/sfx.h"

#include <array>
#include <cstddef>

namespace Rimefold {
namespace {

// Entries must stay in enum order; the assertion below notices a missing name, not two swapped
// ones.
constexpr std::array<const char*, SfxCount> Names = {
    "click", "popup", "lift",    "drop",  "nope",    "clear",  "chain", "cheer", "gem",    "crack", "shatter",
    "turn",  "pick",  "refresh", "win",   "lose",    "coins",  "reward", "error", "unlock", "star",
};
static_assert(Names[SfxCount - 1] != nullptr, "every effect needs a name");

}  // namespace

const char* SfxName(Sfx s) {
    const auto index = static_cast<int32_t>(s);
    if (index < 0 || index >= SfxCount) return "";
    return Names[static_cast<size_t>(index)];
}

}  // namespace Rimefold
