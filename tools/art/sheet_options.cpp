/*
 * Turns the command line into SheetOptions, or into an error text. Describe registers the options
 * with callbacks that write straight into a SheetOptions object, and both ParseSheetOptions and
 * SheetUsage call it, so parsing and the help text share one definition. That object must outlive
 * the CLI app it is bound to.
 */
#include "sheet_options.h"

#include <charconv>
#include <utility>

#include "app/command_line/command_line.h"

namespace Rimefold::Art {

namespace {

ParsedOptions Fail(std::string error) { return {std::nullopt, std::move(error)}; }

// Refuses empty ids as well as '/' and '.', so an id stays a single name inside its folder and
// cannot carry an extension: "frost_2" passes, "../x" and "Frost" do not.
bool IsSafeId(std::string_view id) {
    if (id.empty()) return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

void AddPath(CLI::App& app, const char* name, std::filesystem::path& target, const char* shown, const char* help) {
    // The callback holds a reference to target, so the options must still exist when the app
    // parses.
    CommandLine::AddValue(app, name, shown, help, [&target](const std::string& v) { target = v; });
}

// Ids become file names, so only plain lower-case names are taken.
void AddId(CLI::App& app, const char* name, std::string& target, const char* help) {
    CommandLine::AddValue(app, name, "ID", help, [name, &target](const std::string& v) {
        if (!IsSafeId(v)) {
            CommandLine::Refuse(std::string(name) + " needs an id of lower-case letters, digits and '_', not '" + v +
                                "'");
        }
        target = v;
    });
}

void Describe(CLI::App& app, SheetOptions& options) {
    CommandLine::Prepare(app);
    AddPath(app, "--out", options.sheetOut, "FILE.png",
            "write the contact sheet (the index of every picture goes to stdout)");
    CommandLine::AddValue(
        app, "--size", "N", "picture size on the sheet in pixels, 8 to 1024 (default 96)",
        [&options](const std::string& v) {
            int size = 0;
            const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), size);
            // from_chars reports empty text, non-digits and overflow as errors, but stops quietly
            // at trailing characters: "96px" reads as 96 and is refused only because end falls
            // short.
            if (error != std::errc() || end != v.data() + v.size() || size < 8 || size > 1024)
                CommandLine::Refuse("--size needs a whole number of pixels from 8 to 1024, not '" + v + "'");
            options.size = size;
        });
    AddPath(app, "--board", options.boardOut, "FILE.png", "write a mock 8x8 board over a backdrop, as a player sees it");
    AddId(app, "--skin", options.skin, "block skin of the mock board (default frost)");
    AddId(app, "--backdrop", options.backdrop, "backdrop of the mock board (default glacier)");
    AddPath(app, "--art", options.artDir, "DIR", "the art folder (default: the source tree's resources/art)");
}

constexpr const char* Purpose =
    "Rasterises every SVG under the art folder with SDL_image and lays them out on a\n"
    "labelled grid, and/or composes a mock game board from the art.";

}  // namespace

ParsedOptions ParseSheetOptions(const std::vector<std::string_view>& args, const std::filesystem::path& defaultArtDir) {
    SheetOptions options;
    // Set before parsing, so that --art can replace it.
    options.artDir = defaultArtDir;
    CLI::App app(Purpose, "rimefold-art-sheet");
    Describe(app, options);
    std::string error;
    switch (CommandLine::Parse(app, args, error)) {
        case CommandLine::Parsed::Wrong: return Fail(std::move(error));
        case CommandLine::Parsed::Help: options.help = true; return {options, {}};
        case CommandLine::Parsed::Version: options.version = true; return {options, {}};
        case CommandLine::Parsed::Run: break;
    }
    // Checked only for a normal run; help and version have returned by now and need no output
    // path.
    if (options.sheetOut.empty() && options.boardOut.empty()) return Fail("nothing to do: give --out and/or --board");
    return {options, {}};
}

std::string SheetUsage() {
    // Never filled from arguments; it gives the callbacks something to bind to, and its defaults
    // play no part in the text.
    SheetOptions options;
    CLI::App app(Purpose, "rimefold-art-sheet");
    Describe(app, options);
    return app.help();
}

}  // namespace Rimefold::Art
