// The browser's asynchronous clipboard for a copy (it follows a tap, so the page holds
// the player's activation it needs), and the browser's own text box for a paste.
#include <emscripten.h>

#include <cstdlib>

#include "platform/system_clipboard.h"

namespace Rimefold::SystemClipboard {
namespace {

// clang-format off
EM_JS(int, RimefoldCopyText, (const char* text), {
    try {
        if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
        navigator.clipboard.writeText(UTF8ToString(text)).catch(() => {});
        return 1;
    } catch (e) {
        return 0;
    }
});
// The entered text as a new C string for the caller to free; null when cancelled.
EM_JS(char*, RimefoldAskText, (const char* question), {
    try {
        const text = window.prompt(UTF8ToString(question), "");
        if (text === null) return 0;
        const length = lengthBytesUTF8(text) + 1;
        const out = _malloc(length);
        stringToUTF8(text, out, length);
        return out;
    } catch (e) {
        return 0;
    }
});
// clang-format on

}  // namespace

bool AlsoCopy(const std::string& text) { return RimefoldCopyText(text.c_str()) != 0; }

std::optional<std::string> AskToPaste(const std::string& question) {
    char* text = RimefoldAskText(question.c_str());
    if (text == nullptr) return std::string();
    std::string entered(text);
    std::free(text);
    return entered;
}

}  // namespace Rimefold::SystemClipboard
