/*
 * Writes one transform property per frame as a function of the clock and the pose saved on
 * creation. Nothing accumulates from frame to frame, so uneven frame times cause no drift.
 */
#include "ui/idle_motion.h"

#include <cmath>
#include <numbers>

#include "engine/node.h"
#include "engine/time.h"
#include "ui/accessibility.h"

namespace Rimefold {

void IdleMotion::OnCreate() {
    const Node* node = GetNode();
    baseScale = node->LocalScale();
    basePos = node->LocalPosition();
    baseRot = node->Rotation();
}

void IdleMotion::OnUpdate() {
    Node* node = GetNode();
    if (Accessibility::ReducedMotion()) {
        // At rest, as built.
        node->SetLocalScale(baseScale);
        node->SetLocalPosition(basePos);
        node->SetRotation(baseRot);
        return;
    }
    const double t = Time::UnscaledTimeSinceStart();
    // A zero period would divide by zero; it then holds still at its phase.
    const double cycles = period > 0.0f ? t / period : 0.0;
    // A phase of 0.25 starts a quarter turn in, where the sine is 1 and the offset is largest.
    const float a = static_cast<float>(2.0 * std::numbers::pi * (cycles + phase));
    switch (kind) {
        case Kind::Pulse:
            node->SetLocalScale(baseScale * (1.0f + amount * std::sin(a)));
            break;
        case Kind::Bob:
            node->SetLocalPosition(basePos + Vec3{0.0f, amount * std::sin(a), 0.0f});
            break;
        case Kind::Spin:
            // Spin uses neither period nor phase. At 90 degrees per second from 0, five seconds
            // give -450, wrapped to -90.
            node->SetRotation(static_cast<float>(std::fmod(baseRot - t * amount, 360.0)));
            break;
        case Kind::Sway:
            node->SetRotation(baseRot + amount * std::sin(a));
            break;
    }
}

}  // namespace Rimefold
