// GameConfig and LevelPack as JSON text, read tolerantly: missing keys and values
// of the wrong type keep their defaults, unknown keys are ignored, and what was
// passed over or put back in range is listed for the log.
//
// In GameConfig text, "levels" names the level pack asset ("Levels/pack" for
// Levels/pack.json in the resource folder) or holds the pack object inline.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/game_config.h"

namespace Rimefold {

struct GameConfigText {
    GameConfig config;
    std::string levelPackName;  // the asset named by "levels"; empty when inline or absent
    // Wrong types, and values moved into their range (config/config_ranges.h), one line each.
    std::vector<std::string> problems;
};

// Nothing when the text is not JSON or not an object; error then says why.
std::optional<GameConfigText> GameConfigFromJson(std::string_view text, std::string* error = nullptr);
// A pack: {"levels": [LevelDef, ...]}. Nothing when the text is not JSON or not an object.
// problems, when given, receives one line per value of the wrong type.
std::optional<LevelPack> LevelPackFromJson(std::string_view text, std::string* error = nullptr,
                                           std::vector<std::string>* problems = nullptr);
std::string LevelPackToJson(const LevelPack& pack);

}  // namespace Rimefold
