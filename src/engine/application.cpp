/*
 * Holds the program-wide flags the frame loop reads, and passes link and clipboard requests to the
 * current engine's backend. Without an engine those requests return false or an empty string.
 */
#include "engine/application.h"

#include <cctype>

#include "engine/engine.h"
#include "platform/log.h"

namespace Rimefold {

void Application::SetTargetFrameRate(int fps) { targetFrameRate_ = fps < 1 ? 60 : fps; }

namespace {

bool HasAllowedScheme(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string scheme = url.substr(0, colon);
    // Lower-cased so that "HTTPS" passes like "https"; the unsigned cast is needed because tolower
    // is undefined for negative characters.
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool hierarchical = url.compare(colon, 3, "://") == 0;
    // A mail link needs no slashes, only something after the colon; the other schemes need "://".
    if (scheme == "mailto") return colon + 1 < url.size();
    return hierarchical && (scheme == "http" || scheme == "https" || scheme == "market" || scheme == "itms-apps");
}

}  // namespace

bool Application::OpenUrl(const std::string& url) {
    if (!HasAllowedScheme(url) || url.find_first_of("\r\n") != std::string::npos) {
        Log::Warning("[Engine] refused to open a link that is not a web page, mail or store address");
        return false;
    }
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Warning("[Engine] no backend to open a link");
        return false;
    }
    return engine->GetBackend().OpenUrl(url);
}

bool Application::CopyText(const std::string& text) {
    Engine* engine = Engine::Current();
    return engine != nullptr && engine->GetBackend().SetClipboardText(text);
}

std::string Application::PastedText() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->GetBackend().ClipboardText() : std::string();
}

// These statics outlive an engine, so the Engine constructor calls this; otherwise an old quit
// request would end the new loop at once.
void Application::Reset() {
    targetFrameRate_ = 60;
    quitRequested_ = false;
    paused_ = false;
}

}  // namespace Rimefold
