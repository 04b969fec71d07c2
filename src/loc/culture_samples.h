// What every game language makes of a fixed set of numbers and words, and which plural
// category it gives a fixed set of counts, as JSON.
// The browser build formats through the browser's Intl and the native build through
// ICU; the browser test compares the two answers character for character.
#pragma once

#include <string>

namespace Rimefold {

// {"en": {"grouped": [...], "decimal": [...], "short": [...], "upper": [...], "plural": [...]}, ...}
std::string CultureSamples();

}  // namespace Rimefold
