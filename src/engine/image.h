// Image: draws a sprite (or a plain tinted rectangle without one) over the
// node's rectangle.
//
// Sliced images keep the sprite's borders (corners of rounded cards) at
// their size and stretch only the middle; the sprite's own units count as
// node units there, and borders shrink only when the rectangle is smaller
// than both borders together.
//
// Filled images show only a fraction (fillAmount, 0..1) of the picture:
// horizontal and vertical fills cut from one edge (origin 0 = left / bottom,
// 1 = right / top); a radial fill sweeps a full turn around the centre from
// the top (origin 0 = top, 1 = right, 2 = bottom, 3 = left), clockwise or not.
#pragma once

#include "engine/graphic.h"
#include "engine/sprite.h"

namespace Rimefold {

enum class ImageType { Simple, Sliced, Filled };

// Border widths in the sprite's own units (SVG user units or PNG pixels).
struct SliceBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
};
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    const Sprite* sprite = nullptr;  // not owned; null draws a solid rectangle
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    SliceBorder border;           // for Sliced
    bool preserveAspect = false;  // fit the sprite inside the rectangle, centred, keeping its proportions

    // The rectangle actually drawn, in the node's local space (smaller than
    // the node's rectangle when preserveAspect is on).
    Rect DrawnRect() const;
};

}  // namespace Rimefold
