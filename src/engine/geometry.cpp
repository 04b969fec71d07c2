/*
 * Builds the matrix that places a node in its parent, and the inverse that takes points back.
 */
#include "engine/geometry.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace Rimefold {

Affine2D Affine2D::FromTRS(Vec2 translation, float degrees, Vec2 scale) {
    float cs = 1.0f;
    float sn = 0.0f;
    if (degrees != 0.0f) {
        const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
        cs = static_cast<float>(std::cos(radians));
        sn = static_cast<float>(std::sin(radians));
    }
    // (a, b) is where the x axis lands and (c, d) the y axis: 90 degrees with scale (2, 3) gives
    // about (0, 2) and (-3, 0).
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
}

bool Affine2D::Inverse(Affine2D& out) const {
    const float det = Determinant();
    if (!std::isfinite(det) || std::fabs(det) <= std::numeric_limits<float>::min() * 8.0f) return false;
    const float inv = 1.0f / det;
    // `out` must not be this same object: a and d are still read after out.a is written.
    out.a = d * inv;
    out.b = -b * inv;
    out.c = -c * inv;
    out.d = a * inv;
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return true;
}

}  // namespace Rimefold
