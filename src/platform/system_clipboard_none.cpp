/*
 * Stands in where SDL's clipboard is enough: no extra copy, no paste box.
 */
#include "platform/system_clipboard.h"

namespace Rimefold::SystemClipboard {

bool AlsoCopy(const std::string&) { return false; }

std::optional<std::string> AskToPaste(const std::string&) { return std::nullopt; }

}  // namespace Rimefold::SystemClipboard
