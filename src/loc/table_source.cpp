/*
 * Builds the two kinds of source; each owns its path or text, and a call reads the file afresh or
 * returns a copy of the text.
 */
#include "loc/table_source.h"

#include <utility>

#include "platform/resource_folder.h"

namespace Rimefold {

TableSource TableFromResources(const std::filesystem::path& resourcesDir) {
    return [file = resourcesDir / "Localization" / "strings.csv"] { return ResourceFolder::ReadFile(file); };
}

TableSource TableFromText(std::string csv) {
    return [csv = std::move(csv)]() -> std::optional<std::string> { return csv; };
}

}  // namespace Rimefold
