/*
 * Switches a canvas between matching width and matching height when the screen's aspect changes.
 */
#include "ui/adaptive_canvas_scaler.h"

#include <cmath>

#include "engine/canvas.h"
#include "engine/node.h"
#include "engine/screen.h"

namespace Rimefold {

void AdaptiveCanvasScaler::OnCreate() {
    if (scaler == nullptr) scaler = GetNode()->GetComponent<Canvas>();
    Apply();
}

void AdaptiveCanvasScaler::Apply() {
    if (scaler == nullptr || Screen::Width() <= 0) return;
    const float aspect = static_cast<float>(Screen::Height()) / static_cast<float>(Screen::Width());
    if (std::fabs(aspect - lastAspect) <= 1e-6f * std::fmax(std::fabs(aspect), std::fabs(lastAspect))) return;
    lastAspect = aspect;
    const Vec2 reference = scaler->referenceResolution;
    // For a 1080 by 1920 reference the limit is about 1.78: a 1080 by 2400 screen (2.22) matches
    // width, a 1536 by 2048 one (1.33) height.
    scaler->matchWidthOrHeight = aspect >= reference.y / reference.x ? 0.0f : 1.0f;
}

}  // namespace Rimefold
