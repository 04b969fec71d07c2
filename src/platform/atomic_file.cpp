/*
 * Saves through the StoreFiles interface in steps that can each fail: list the folder, write and
 * sync a temporary file, move the current file aside, then move the temporary into place. A failed
 * step removes the temporary and, where needed, tries to put the current file back.
 * IsTemporaryFileOf recognises the names that FreeTemporaryName makes.
 */
#include "platform/atomic_file.h"

#include <algorithm>

namespace Rimefold {
namespace {

constexpr std::string_view TemporaryEnd = ".tmp";

bool Listed(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A name that nothing in the folder has, so a leftover that cannot be removed
// (a folder, a file without write access) never blocks a save.
std::string FreeTemporaryName(std::string_view name, const std::vector<std::string>& names) {
    // Ends because names is finite: if "save.1.tmp" is taken, "save.2.tmp" is tried next.
    for (unsigned n = 1;; ++n) {
        std::string candidate = std::string(name) + "." + std::to_string(n) + std::string(TemporaryEnd);
        if (!Listed(names, candidate)) return candidate;
    }
}

}  // namespace

bool WriteFileAtomically(StoreFiles& files, std::string_view name, std::string_view contents,
                         std::string_view previousName, std::string* error) {
    const std::vector<std::string> names = files.List();
    const std::string temporary = FreeTemporaryName(name, names);
    // The sync must come before both renames; otherwise name could come to stand for contents that
    // are not yet stored.
    if (!files.Write(temporary, contents, error) || !files.Sync(temporary, error)) {
        files.Remove(temporary);
        return false;
    }
    // On a first save there is nothing to move aside, and a file under previousName stays until
    // the last step replaces nothing but name.
    const bool hadCurrent = Listed(names, name);
    if (hadCurrent && !files.Rename(name, previousName, error)) {
        files.Remove(temporary);
        return false;
    }
    if (!files.Rename(temporary, name, error)) {
        files.Remove(temporary);
        // Passes no error, so the caller keeps the reason why the step before it failed.
        if (hadCurrent) files.Rename(previousName, name, nullptr);
        return false;
    }
    return true;
}

bool IsTemporaryFileOf(std::string_view name, std::string_view candidate) {
    // Too short to hold a digit between the dots, so only the unnumbered form, such as "save.tmp",
    // is accepted.
    if (candidate.size() <= name.size() + 1 + TemporaryEnd.size()) return candidate == std::string(name) + ".tmp";
    if (candidate.substr(0, name.size()) != name || candidate[name.size()] != '.') return false;
    if (candidate.substr(candidate.size() - TemporaryEnd.size()) != TemporaryEnd) return false;
    // The part between the two dots: for name "save" and candidate "save.12.tmp" it is "12".
    const std::string_view number =
        candidate.substr(name.size() + 1, candidate.size() - name.size() - 1 - TemporaryEnd.size());
    return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace Rimefold
