// What every file the game reads is checked against first: a regular file (a
// folder or a device where a file should be is refused) of a size the game can
// hold. A refused file is reported once per path and treated as a missing one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Rimefold::FileCheck {

// Larger than anything the game ships or makes (the biggest, a font, is a few megabytes).
inline constexpr std::uintmax_t MaxBytes = std::uintmax_t{64} << 20;

// Why path must not be read, or nothing when it may be read or is not on the device's
// disk at all (absent, or inside a phone's application package).
std::optional<std::string> Refusal(const std::filesystem::path& path, std::uintmax_t maxBytes = MaxBytes);

// Refusal, with a warning naming the file and the reason the first time each path is refused.
bool Refused(const std::filesystem::path& path, std::uintmax_t maxBytes = MaxBytes);

// Logs, once per path, that a file that is there could not be read, and why.
void ReportUnreadable(const std::filesystem::path& path, const std::string& why);

}  // namespace Rimefold::FileCheck
