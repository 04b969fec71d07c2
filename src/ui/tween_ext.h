// TweenExt: ready-made tweens of the common properties of interface objects.
//
// Each reads its start value at the call, animates the object (the tween's
// target, so Tween::Kill(object) stops it) without clamping, so overshooting
// curves overshoot the end value, and returns the tween for chaining.
// Callers kill the object's tweens first when an animation must not stack.
#pragma once

#include <optional>

#include "engine/geometry.h"
#include "engine/color.h"
#include "ui/tween.h"

namespace Rimefold {

class Graphic;
class Group;
class Node;

class TweenExt {
public:
    // Local scale to (to, to, to).
    static Tween& TweenScale(Node* node, float to, float duration, Ease e = Ease::OutQuad);
    static Tween& TweenScale(Node* node, Vec3 to, float duration, Ease e = Ease::OutQuad);
    // Anchored position.
    static Tween& TweenPos(Node* node, Vec2 to, float duration, Ease e = Ease::OutQuad);
    static Tween& TweenLocalPos(Node* node, Vec3 to, float duration, Ease e = Ease::OutQuad);
    // Rotation in degrees, starting from the current angle mapped into (−180, 180].
    static Tween& TweenRotation(Node* node, float toDegrees, float duration, Ease e = Ease::OutQuad);
    // The alpha of a whole subtree.
    static Tween& TweenAlpha(Group* group, float to, float duration, Ease e = Ease::OutQuad);
    // All four channels.
    static Tween& TweenColor(Graphic* graphic, Color to, float duration, Ease e = Ease::OutQuad);
    // Alpha only: the colour is read on every step, so a colour set meanwhile survives.
    static Tween& TweenAlpha(Graphic* graphic, float to, float duration, Ease e = Ease::OutQuad);
    // A scale pop that swells to about 1 + 0.766·amount and settles back exactly.
    static Tween& Punch(Node* node, float amount = 0.15f, float duration = 0.3f);
    // A straight move to `to` lifted along a sine arc of `height` (default direction up).
    static Tween& Hop(Node* node, Vec3 to, float height, float duration, std::optional<Vec3> up = std::nullopt);
    static void KillTweens(const void* object) { Tween::Kill(object); }
    static void KillTweens(const Object* object) { Tween::Kill(object); }
};

}  // namespace Rimefold
