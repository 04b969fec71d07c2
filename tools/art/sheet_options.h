// The command line of rimefold-art-sheet.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Rimefold::Art {

struct SheetOptions {
    std::filesystem::path artDir;  // the resources/art folder
    std::filesystem::path sheetOut;  // contact sheet PNG; empty for none
    std::filesystem::path boardOut;  // mock board PNG; empty for none
    int size = 96;  // edge of every picture on the contact sheet, in pixels
    std::string skin = "frost";  // folder under skins/ used by the mock board
    std::string backdrop = "glacier";  // file under backdrops/ used by the mock board
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    std::optional<SheetOptions> options;  // empty when the command line is wrong
    std::string error;  // why, when options is empty
};

// The --help text.
std::string SheetUsage();

// Reads argv[1..argc-1]; defaultArtDir is used unless --art is given. At least one
// of --out and --board is required unless --help is asked for.
ParsedOptions ParseSheetOptions(const std::vector<std::string_view>& args, const std::filesystem::path& defaultArtDir);

}  // namespace Rimefold::Art
