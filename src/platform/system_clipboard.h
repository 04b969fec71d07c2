// The system's clipboard where SDL does not reach it: SDL's browser port keeps a
// copied text inside the page, so a code copied there could not be pasted in
// another app or on another device. Elsewhere SDL's clipboard is the system's.
#pragma once

#include <optional>
#include <string>

namespace Rimefold::SystemClipboard {

// Also hands text to the browser's clipboard (it may ask the player first; the
// outcome arrives too late to tell). False where there is no such path.
bool AlsoCopy(const std::string& text);

// In the browser, where a page may not read the clipboard at once, asks the player
// to paste into the browser's own box under question, and gives what they entered
// (empty when they cancel). Nothing elsewhere: SDL's clipboard is there to read.
std::optional<std::string> AskToPaste(const std::string& question);

}  // namespace Rimefold::SystemClipboard
