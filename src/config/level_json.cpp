/*
 * Converts a single level between JSON text and LevelDef, leaving the keys to RecordJson, which
 * also serves level packs, so a level has the same form in both.
 */
#include "config/level_json.h"

#include "config/record_json.h"

namespace Rimefold {

std::optional<Core::LevelDef> LevelFromJson(std::string_view text, std::string* error) {
    const std::optional<Json::Value> parsed = Json::ParseObject(text, "a level must be a JSON object", error);
    if (!parsed) return std::nullopt;
    Core::LevelDef level;
    RecordJson::ReadLevel(*parsed, level);
    return level;
}

std::string LevelToJson(const Core::LevelDef& level) { return Json::Write(RecordJson::WriteLevel(level)); }

}  // namespace Rimefold
