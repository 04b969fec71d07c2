#include "loc/table_source.h"

#include <fstream>
#include <iterator>
#include <utility>

namespace Rimefold {

TableSource TableFromResources(std::filesystem::path resourcesDir) {
    return [file = std::move(resourcesDir) / "Localization" / "strings.csv"]() -> std::optional<std::string> {
        std::ifstream in(file, std::ios::binary);
        if (!in) return std::nullopt;
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) return std::nullopt;
        return text;
    };
}

TableSource TableFromText(std::string csv) {
    return [csv = std::move(csv)]() -> std::optional<std::string> { return csv; };
}

}  // namespace Rimefold
