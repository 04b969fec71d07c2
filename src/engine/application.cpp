#include "engine/application.h"

#include "engine/engine.h"
#include "platform/log.h"

namespace Rimefold {

void Application::SetTargetFrameRate(int fps) { targetFrameRate_ = fps < 1 ? 60 : fps; }

bool Application::OpenUrl(const std::string& url) {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Warning("[Engine] no backend to open a link");
        return false;
    }
    return engine->GetBackend().OpenUrl(url);
}

bool Application::Vibrate(int milliseconds, float amplitude) {
    Engine* engine = Engine::Current();
    if (!engine || milliseconds <= 0) return false;
    return engine->GetBackend().Vibrate(milliseconds, amplitude);
}

void Application::Reset() {
    targetFrameRate_ = 60;
    quitRequested_ = false;
    paused_ = false;
}

}  // namespace Rimefold
