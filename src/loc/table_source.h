// TableSource: where Loc reads the CSV text of its string table ("Localization/strings").
//
// The default reads the shared resource folder (ResourceFolder::Get(), resources/ beside the
// executable unless the program chose another) at the first lookup; tests hand in a text.
// On Android the app passes a source that reads through its own resource access.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Rimefold {

// Gives the table's CSV text, or nothing when the table is missing.
using TableSource = std::function<std::optional<std::string>()>;

// Reads <resourcesDir>/Localization/strings.csv.
TableSource TableFromResources(const std::filesystem::path& resourcesDir);

// A fixed text: for tests and tools.
TableSource TableFromText(std::string csv);

}  // namespace Rimefold
