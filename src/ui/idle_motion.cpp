#include "ui/idle_motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/frame_requests.h"
#include "engine/node.h"
#include "engine/time.h"
#include "ui/accessibility.h"

namespace Rimefold {
namespace {

// The first frame after a long rest covers all of it: the motion grows from rest as from a short frame.
constexpr float LongestStep = 0.1f;

}  // namespace

void IdleMotion::OnCreate() {
    const Node* node = GetNode();
    baseScale = node->LocalScale();
    basePos = node->LocalPosition();
    baseRot = node->Rotation();
}

void IdleMotion::Rest() {
    Node* node = GetNode();
    node->SetLocalScale(baseScale);
    node->SetLocalPosition(basePos);
    node->SetRotation(std::fmod(baseRot + spun_, 360.0f));
}

void IdleMotion::OnUpdate() {
    if (Accessibility::ReducedMotion()) {
        // At rest, as built.
        strength_ = 0.0f;
        spun_ = 0.0f;
        Rest();
        return;
    }
    const bool plays = FrameRequests::IdleMotionPlays();
    const float step = std::min(Time::UnscaledDeltaTime(), LongestStep) / EaseSeconds;
    strength_ = std::clamp(strength_ + (plays ? step : -step), 0.0f, 1.0f);
    if (strength_ <= 0.0f) {
        Rest();
        return;
    }
    FrameRequests::ContinueIdle();
    const float s = strength_ * strength_ * (3.0f - 2.0f * strength_);  // eases in and out of rest
    const double t = Time::UnscaledTimeSinceStart();
    // A zero period would divide by zero; it then holds still at its phase.
    const double cycles = period > 0.0f ? t / period : 0.0;
    const float wave = s * std::sin(static_cast<float>(2.0 * std::numbers::pi * (cycles + phase)));
    Node* node = GetNode();
    switch (kind) {
        case Kind::Pulse: node->SetLocalScale(baseScale * (1.0f + amount * wave)); break;
        case Kind::Bob: node->SetLocalPosition(basePos + Vec3{0.0f, amount * wave, 0.0f}); break;
        case Kind::Spin:
            spun_ = std::fmod(spun_ - s * amount * std::min(Time::UnscaledDeltaTime(), LongestStep), 360.0f);
            node->SetRotation(baseRot + spun_);
            break;
        case Kind::Sway: node->SetRotation(baseRot + amount * wave); break;
    }
}

}  // namespace Rimefold
