/*
 * Reads the whole file into memory, parses it and hands over its levels, or returns no levels and
 * an error naming the path.
 */
#include "pack_file.h"

#include <fstream>
#include <sstream>

#include "config/game_config_json.h"

namespace Rimefold {

PackFile ReadPackFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, "Cannot open the level pack '" + path + "'."};
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a read that breaks off partway, which would otherwise reach the parser as shortened
    // text.
    if (in.bad()) return {std::nullopt, "Cannot read the level pack '" + path + "'."};

    std::string error;
    std::optional<LevelPack> pack = LevelPackFromJson(text.str(), &error);
    if (!pack) return {std::nullopt, "The level pack '" + path + "' is not a JSON object: " + error};
    if (pack->levels.empty()) {
        return {std::nullopt, "The level pack '" + path + "' holds no levels (expected {\"levels\": [...]})."};
    }
    return {std::move(pack->levels), {}};
}

}  // namespace Rimefold
