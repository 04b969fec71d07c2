#include "backends/sdl/browser_vibrator.h"

#include <emscripten.h>

#include <algorithm>

namespace Rimefold {
namespace {

// clang-format off
EM_JS(int, BrowserCanVibrate, (), {
    return typeof navigator !== "undefined" && typeof navigator.vibrate === "function" ? 1 : 0;
});

// False when the browser refused (no gesture yet, or vibration blocked).
EM_JS(int, BrowserVibrate, (int milliseconds), {
    try {
        return navigator.vibrate(milliseconds) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// clang-format on

}  // namespace

std::unique_ptr<Vibrator> BrowserVibrator::Open() {
    if (BrowserCanVibrate() == 0) return nullptr;
    return std::unique_ptr<Vibrator>(new BrowserVibrator());
}

// A refusal is not a failure of the device: the page may vibrate once the player has touched it.
void BrowserVibrator::Vibrate(HapticPulse pulse) { BrowserVibrate(std::max(0, pulse.milliseconds)); }

}  // namespace Rimefold
