/*
 * Computes the canvas scale by blending the width and height ratios as logarithms, so opposite
 * ratios cancel out.
 */
#include "engine/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/screen.h"

namespace Rimefold {

float Canvas::ScaleFactorFor(Vec2 screenSize) const {
    if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log2(screenSize.x / referenceResolution.x);
    const float logH = std::log2(screenSize.y / referenceResolution.y);
    // At match 0.5, ratios of 2 and 0.5 have logs 1 and -1, so the factor is 2^0 = 1.
    return std::exp2(logW + (logH - logW) * match);
}

float Canvas::ScaleFactor() const { return ScaleFactorFor(Screen::Size()); }

}  // namespace Rimefold
