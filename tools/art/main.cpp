// rimefold-art-sheet: looks at the game's art as the game rasterises it, as a
// contact sheet of every SVG and as a mock board a player would see.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line/command_line.h"
#include "contact_sheet.h"
#include "mock_board.h"
#include "sheet_options.h"

namespace {

// Only the contact sheet's labels use this font; the mock board draws no text.
constexpr const char* LabelFont = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf";

// Prints a non-empty error and turns it into an exit status, so results can be combined with |=.
int Report(const std::string& error) {
    if (error.empty()) return 0;
    std::fprintf(stderr, "rimefold-art-sheet: %s\n", error.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace Rimefold::Art;
    // Skips the program name. The views point into argv, which lives for the whole run.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const ParsedOptions parsed = ParseSheetOptions(args, RIMEFOLD_ART_DIR);
    if (!parsed.options) {
        return Rimefold::CommandLine::Misuse("rimefold-art-sheet", parsed.error);
    }
    const SheetOptions& options = *parsed.options;
    if (options.help) {
        std::fputs(SheetUsage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        Rimefold::CommandLine::PrintVersion("rimefold-art-sheet");
        return 0;
    }
    // Only a warning: without SDL_ttf the sheet loses its labels but can still be drawn.
    if (TTF_Init() != 0) std::fprintf(stderr, "rimefold-art-sheet: no labels: %s\n", TTF_GetError());

    // Each output is tried even if the other fails; with |=, one failure is enough to make the
    // exit status 1.
    int status = 0;
    if (!options.sheetOut.empty()) {
        status |= Report(WriteContactSheet(options.artDir, options.size, LabelFont, options.sheetOut));
    }
    if (!options.boardOut.empty()) {
        status |= Report(WriteMockBoard(options.artDir, options.skin, options.backdrop, options.boardOut));
    }
    TTF_Quit();
    SDL_Quit();
    return status;
}
