// The text of a preference store file: one JSON object of string values,
// {"key":"value",...}, and how a damaged one is read back.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Rimefold {

using PrefsValues = std::map<std::string, std::string, std::less<>>;

struct PrefsText {
    PrefsValues values;
    // Members that could not be read (bad syntax around them, or a value that is not text).
    int damagedMembers = 0;
    // The text was not one JSON object; values then holds what survived.
    bool damaged = false;
};

std::string WritePrefsText(const PrefsValues& values);

// Every intact "key":"value" member is kept, whatever is wrong around it: one
// flipped bit in the file costs at most the member it falls in.
PrefsText ReadPrefsText(std::string_view text);

}  // namespace Rimefold
