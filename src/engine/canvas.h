// Canvas: the component on the root of the interface. Every frame the engine
// sizes the root node to the screen divided by the scale factor, so that the
// interface is laid out in reference units and drawn in pixels.
//
// Scale factor: 2^lerp(log2(w / refW), log2(h / refH), matchWidthOrHeight),
// so 0 fits the reference width, 1 the reference height.
#pragma once

#include "engine/component.h"
#include "engine/geometry.h"

namespace Rimefold {

class Canvas : public Component {
public:
    Vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;

    // Pixels per interface unit for a screen of the given pixel size (1 for an empty screen).
    float ScaleFactorFor(Vec2 screenSize) const;
    // The factor in use for the current screen.
    float ScaleFactor() const;
};

}  // namespace Rimefold
