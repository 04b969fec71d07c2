// The text of a preference store file: one JSON object of string values,
// {"key":"value",...}, and how a damaged one is read back.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Rimefold {

using PrefsValues = std::map<std::string, std::string, std::less<>>;

struct PrefsText {
    PrefsValues values;
    // Members that could not be read (bad syntax around them, or a value that is not
    // text), and members kept with bytes JSON does not allow in a string.
    int damagedMembers = 0;
    // A key met again after its first member (only damage writes one twice): values
    // holds the first, this every later one, so the one that proves itself can be kept.
    std::vector<std::pair<std::string, std::string>> repeated;
    // The text was not one JSON object, or repeated a key; values then holds what survived.
    bool damaged = false;
};

std::string WritePrefsText(const PrefsValues& values);

// Every intact "key":"value" member is kept, whatever is wrong around it: one
// flipped bit in the file costs at most the member it falls in, and none when it
// only made a value's bytes unfit for JSON (the value is kept as it lies).
PrefsText ReadPrefsText(std::string_view text);

}  // namespace Rimefold
