// Replacing a file of a StoreFiles folder so that a crash or power cut at any
// instant leaves the old content or the new one, never a torn file, and keeps
// the generation before it in a file of its own:
//
//   write "<name>.<n>.tmp", sync it, rename name -> previousName, rename the temporary -> name
//
// A cut between the two renames leaves no file under name: the reader then takes
// previousName, the old content.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/store_files.h"

namespace Rimefold {

// On failure returns false with a reason in error; name (or, after a failed last
// step, previousName moved back to it) keeps its previous content.
bool WriteFileAtomically(StoreFiles& files, std::string_view name, std::string_view contents,
                         std::string_view previousName, std::string* error);

// True when candidate is a temporary file that WriteFileAtomically made for name
// (a leftover, once no write is under way).
bool IsTemporaryFileOf(std::string_view name, std::string_view candidate);

}  // namespace Rimefold
