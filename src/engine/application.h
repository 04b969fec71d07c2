// Application: what the game asks of the program as a whole: frame rate,
// quitting, opening links, the clipboard and vibrating. Calls reach the running engine's
// backend; without one they are logged no-ops.
#pragma once

#include <string>

namespace Rimefold {

class Application {
public:
    static int TargetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps);  // values below 1 mean 60
    // Asks the frame loop to stop after the current frame (quitting moments run).
    static void Quit() { quitRequested_ = true; }
    static bool QuitRequested() { return quitRequested_; }
    static bool IsPaused() { return paused_; }
    // True when the platform accepted the URL. Only web pages, mail and the
    // app stores are opened (http, https, mailto, market, itms-apps): links come
    // from configuration, and other schemes could start any handler on the device.
    static bool OpenUrl(const std::string& url);
    // The system clipboard (game codes are shared through it). Without a backend: false and empty.
    static bool CopyText(const std::string& text);
    static std::string PastedText();

    // Engine only.
    static void SetPaused(bool paused) { paused_ = paused; }
    static void Reset();

private:
    static inline int targetFrameRate_ = 60;
    static inline bool quitRequested_ = false;
    static inline bool paused_ = false;
};

}  // namespace Rimefold
