/*
 * Maps progress to eased progress with one closed formula per curve. The functions keep no state,
 * so a tween may evaluate them at any progress in any order.
 */
#include "ui/ease.h"

#include <cmath>
#include <numbers>

namespace Rimefold {
namespace {

// With this value the back curves swing about 10% beyond their range; OutBack peaks near 1.1.
constexpr float BackOvershoot = 1.70158f;
constexpr float BackCubic = BackOvershoot + 1.0f;
constexpr float ElasticPeriod = 2.0943952f;  // 2π/3
// This is 2.75 squared, so the first parabola reaches 1 at t = 1/2.75, the first limit in
// OutBounce.
constexpr float BounceScale = 7.5625f;

// Four parabolas joined where each reaches 1; the later three dip to 0.75, 0.9375 and 0.984375, so
// the rebounds shrink.
float OutBounce(float t) {
    if (t < 0.36363637f) return BounceScale * t * t;
    if (t < 0.72727275f) {
        const float u = t - 0.54545456f;
        return BounceScale * u * u + 0.75f;
    }
    if (t < 0.90909094f) {
        const float u = t - 0.8181818f;
        return BounceScale * u * u + 0.9375f;
    }
    const float u = t - 0.95454544f;
    return BounceScale * u * u + 0.984375f;
}

}  // namespace

float EaseValue(Ease e, float t) {
    switch (e) {
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad: {
            const float u = 1.0f - t;
            return 1.0f - u * u;
        }
        case Ease::InOutQuad: {
            if (t < 0.5f) return 2.0f * t * t;
            // The second half mirrors the first: t = 0.75 gives u = 0.5 and a result of 0.875.
            const float u = 2.0f - 2.0f * t;
            return 1.0f - u * u / 2.0f;
        }
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InCubic:
            return t * t * t;
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = 2.0f - 2.0f * t;
            return 1.0f - u * u * u / 2.0f;
        }
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + BackCubic * u * u * u + BackOvershoot * u * u;
        }
        case Ease::InBack:
            return BackCubic * t * t * t - BackOvershoot * t * t;
        case Ease::OutElastic:
            if (t <= 0.0f) return 0.0f;
            // The formula gives about 1.0005 at t = 1, so the end is pinned to land exactly.
            if (t >= 1.0f) return 1.0f;
            return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * ElasticPeriod) + 1.0f;
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutSine:
            return -(std::cos(std::numbers::pi_v<float> * t) - 1.0f) / 2.0f;
        case Ease::Linear:
            break;
    }
    return t;
}

}  // namespace Rimefold
