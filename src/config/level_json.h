// LevelDef as JSON text: one object with a key per field, in declaration order
// ("layout", "targetScore", "gems", "breakIce", "moves", "dealer", "gemChance",
// "par", "origin"; "dealer" holds "small", "medium", "large", "huge",
// "fairChance", "helpChance").
//
// Reading is tolerant: missing keys and values of the wrong type keep the
// field's default, unknown keys are ignored. The level is not validated here;
// call LevelDef::Validate for that.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/level_def.h"

namespace Rimefold {

// Nothing when the text is not JSON or not an object; error then says why.
std::optional<Core::LevelDef> LevelFromJson(std::string_view text, std::string* error = nullptr);
// Compact JSON text.
std::string LevelToJson(const Core::LevelDef& level);

}  // namespace Rimefold
