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
};

struct ParsedOptions {
    std::optional<SheetOptions> options;  // empty when the command line is wrong
    std::string error;  // why, when options is empty
};

constexpr std::string_view SheetUsage =
    "Usage: rimefold-art-sheet [--out FILE.png] [--size N] [--board FILE.png]\n"
    "                          [--skin ID] [--backdrop ID] [--art DIR]\n"
    "Rasterises every SVG under the art folder with SDL_image and lays them out on a\n"
    "labelled grid, and/or composes a mock game board from the art.\n"
    "  --out FILE.png   write the contact sheet (the index of every picture goes to stdout)\n"
    "  --size N         picture size on the sheet in pixels, 8 to 1024 (default 96)\n"
    "  --board FILE.png write a mock 8x8 board over a backdrop, as a player sees it\n"
    "  --skin ID        block skin of the mock board (default frost)\n"
    "  --backdrop ID    backdrop of the mock board (default glacier)\n"
    "  --art DIR        the art folder (default: the source tree's resources/art)\n"
    "  --help           show this text\n";

// Reads argv[1..argc-1]; defaultArtDir is used unless --art is given. At least one
// of --out and --board is required unless --help is asked for.
ParsedOptions ParseSheetOptions(const std::vector<std::string_view>& args, const std::filesystem::path& defaultArtDir);

}  // namespace Rimefold::Art
