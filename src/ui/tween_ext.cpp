/*
 * Each tween captures its start value and a plain pointer to the object, then writes an
 * interpolated value on every step. The object is also the tween's target, which ends the tween
 * when the object is destroyed and lets one Kill stop all its tweens, whichever property they
 * animate.
 */
#include "ui/tween_ext.h"

#include <cmath>
#include <numbers>

#include "engine/graphic.h"
#include "engine/group.h"
#include "engine/node.h"

namespace Rimefold {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// k is not limited to 1: going from 0.85 to 1 with k at 1.1 gives 1.015, which is how overshooting
// curves pass the end value.
float Lerp(float a, float b, float k) { return a + (b - a) * k; }
Vec2 Lerp(Vec2 a, Vec2 b, float k) { return a + (b - a) * k; }
Vec3 Lerp(Vec3 a, Vec3 b, float k) { return a + (b - a) * k; }

// Maps an angle to its equal in (−180, 180]: 270 becomes −90, and −180 becomes 180.
float SignedAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

}  // namespace

Tween& TweenExt::TweenScale(Node* node, float to, float duration, Ease e) {
    return TweenScale(node, Vec3{to, to, to}, duration, e);
}

Tween& TweenExt::TweenScale(Node* node, Vec3 to, float duration, Ease e) {
    const Vec3 from = node->LocalScale();
    return Tween::To(node, duration, [node, from, to](float k) { node->SetLocalScale(Lerp(from, to, k)); }).SetEase(e);
}

Tween& TweenExt::TweenPos(Node* node, Vec2 to, float duration, Ease e) {
    const Vec2 from = node->AnchoredPosition();
    return Tween::To(node, duration, [node, from, to](float k) { node->SetAnchoredPosition(Lerp(from, to, k)); })
        .SetEase(e);
}

Tween& TweenExt::TweenLocalPos(Node* node, Vec3 to, float duration, Ease e) {
    const Vec3 from = node->LocalPosition();
    return Tween::To(node, duration, [node, from, to](float k) { node->SetLocalPosition(Lerp(from, to, k)); })
        .SetEase(e);
}

Tween& TweenExt::TweenRotation(Node* node, float toDegrees, float duration, Ease e) {
    // Only the start is mapped: a node at 350 sent to 0 starts from −10 and turns 10 degrees,
    // while one at 0 sent to 350 turns nearly a full circle.
    const float from = SignedAngle(node->Rotation());
    return Tween::To(node, duration, [node, from, toDegrees](float k) { node->SetRotation(Lerp(from, toDegrees, k)); })
        .SetEase(e);
}

Tween& TweenExt::TweenAlpha(Group* group, float to, float duration, Ease e) {
    const float from = group->alpha;
    return Tween::To(group, duration, [group, from, to](float k) { group->alpha = Lerp(from, to, k); }).SetEase(e);
}

Tween& TweenExt::TweenColor(Graphic* graphic, Color to, float duration, Ease e) {
    const Color from = graphic->color;
    return Tween::To(graphic, duration,
                     [graphic, from, to](float k) {
                         // Writes all four channels on every step, so a colour or alpha set
                         // elsewhere meanwhile is overwritten.
                         graphic->color = {Lerp(from.r, to.r, k), Lerp(from.g, to.g, k), Lerp(from.b, to.b, k),
                                           Lerp(from.a, to.a, k)};
                     })
        .SetEase(e);
}

Tween& TweenExt::TweenAlpha(Graphic* graphic, float to, float duration, Ease e) {
    const float from = graphic->color.a;
    return Tween::To(graphic, duration, [graphic, from, to](float k) { graphic->color.a = Lerp(from, to, k); })
        .SetEase(e);
}

Tween& TweenExt::Punch(Node* node, float amount, float duration) {
    // The scale at the call is what the punch returns to, so the node should be at its resting
    // size by then.
    const Vec3 rest = node->LocalScale();
    const ObjectRef alive = node->Ref();
    return Tween::To(node, duration,
                     [node, rest, amount](float k) {
                         // The sine rises and falls while the last factor shrinks from 1 to 0.5,
                         // putting the peak before the middle. Halfway, an amount of 0.15 gives 1
                         // + 0.15 · 0.75 = 1.1125 times the resting scale.
                         node->SetLocalScale(rest * (1.0f + amount * std::sin(Pi * k) * (1.0f - 0.5f * k)));
                     })
        .SetEase(Ease::Linear)
        .OnComplete([node, rest, alive] {
            // The sine of a rounded Pi is not exactly zero, so the resting scale is written back.
            // The step tests the target only before its update, hence the separate check here.
            if (alive.Alive()) node->SetLocalScale(rest);
        });
}

Tween& TweenExt::Hop(Node* node, Vec3 to, float height, float duration, std::optional<Vec3> up) {
    const Vec3 from = node->LocalPosition();
    const Vec3 lift = up.value_or(Vec3{0.0f, 1.0f, 0.0f});
    return Tween::To(node, duration,
                     [node, from, to, lift, height](float k) {
                         // The lift is zero at both ends and full halfway: from the origin to (4,
                         // 0, 0) with height 2, the middle is (2, 2, 0). `up` is not normalised,
                         // so its length multiplies the height.
                         node->SetLocalPosition(Lerp(from, to, k) + lift * (std::sin(Pi * k) * height));
                     })
        .SetEase(Ease::Linear);
}

}  // namespace Rimefold
