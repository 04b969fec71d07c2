// PlayerData as its stored JSON text: one compact object, a key per field in
// declaration order, every field always written; savedClassic is a string that
// holds the game's own JSON text.
//
// Reading is tolerant: keys in any order, unknown keys ignored, missing keys and
// values of the wrong type keep the constructor's default, and a booster list
// that does not hold exactly three entries reads as [0, 0, 0]. Out-of-range
// values are left for SaveManager's repair.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/player_data.h"

namespace Rimefold {

std::string PlayerDataToJson(const PlayerData& data);
// Nothing when the text is not JSON or not an object; error then holds the reason.
std::optional<PlayerData> PlayerDataFromJson(std::string_view text, std::string* error = nullptr);

}  // namespace Rimefold
