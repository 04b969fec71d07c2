#include "sheet_options.h"

#include <charconv>

namespace Rimefold::Art {

namespace {

ParsedOptions Fail(std::string error) { return {std::nullopt, std::move(error)}; }

bool IsSafeId(std::string_view id) {
    if (id.empty()) return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

ParsedOptions ParseSheetOptions(const std::vector<std::string_view>& args, const std::filesystem::path& defaultArtDir) {
    SheetOptions options;
    options.artDir = defaultArtDir;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return {options, {}};
        }
        const bool takesValue = arg == "--out" || arg == "--size" || arg == "--board" || arg == "--skin" ||
                                arg == "--backdrop" || arg == "--art";
        if (!takesValue) return Fail("unknown argument '" + std::string(arg) + "'");
        if (i + 1 >= args.size()) return Fail(std::string(arg) + " needs a value");
        const std::string_view value = args[++i];
        if (arg == "--out") {
            options.sheetOut = value;
        } else if (arg == "--board") {
            options.boardOut = value;
        } else if (arg == "--art") {
            options.artDir = value;
        } else if (arg == "--size") {
            int size = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
            if (error != std::errc() || end != value.data() + value.size() || size < 8 || size > 1024) {
                return Fail("--size needs a whole number of pixels from 8 to 1024, not '" + std::string(value) + "'");
            }
            options.size = size;
        } else {
            // Ids become file names, so only plain lower-case names are taken.
            if (!IsSafeId(value)) {
                return Fail(std::string(arg) + " needs an id of lower-case letters, digits and '_', not '" +
                            std::string(value) + "'");
            }
            (arg == "--skin" ? options.skin : options.backdrop) = value;
        }
    }
    if (options.sheetOut.empty() && options.boardOut.empty()) return Fail("nothing to do: give --out and/or --board");
    return {options, {}};
}

}  // namespace Rimefold::Art
