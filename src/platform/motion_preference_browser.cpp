// The browser's answer to prefers-reduced-motion, which follows the operating system.
#include "platform/motion_preference.h"

#include <emscripten.h>

namespace Rimefold::MotionPreference {
namespace {

// clang-format off
EM_JS(int, RimefoldPrefersReducedMotion, (), {
    try {
        return globalThis.matchMedia && globalThis.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// clang-format on

}  // namespace

bool SystemPrefersReduced() { return RimefoldPrefersReducedMotion() != 0; }

}  // namespace Rimefold::MotionPreference
