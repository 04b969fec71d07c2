// IdleMotion: a gentle motion for things that should feel alive (a pulsing
// play button, a bobbing coin, a spinning sparkle). It runs by itself on
// unscaled time, so it keeps moving while the game is paused; it plays for a
// few seconds after the screen settles or after input, then eases to rest, so
// that a screen nobody touches stops drawing (FrameRequests).
#pragma once

#include <cstdint>

#include "engine/behaviour.h"
#include "engine/geometry.h"

namespace Rimefold {

class IdleMotion : public Behaviour {
public:
    enum class Kind : int32_t { Pulse = 0, Bob = 1, Spin = 2, Sway = 3 };

    // How long the motion takes to grow from rest to full and to fade back.
    static constexpr float EaseSeconds = 0.6f;

    Kind kind = Kind::Pulse;
    // Pulse: fraction of the scale; Bob: units; Spin: degrees per second; Sway: degrees.
    float amount = 0.05f;
    float period = 1.6f;  // seconds
    float phase = 0.0f;   // fraction of a period, to desynchronise neighbours
    Vec3 baseScale{1.0f, 1.0f, 1.0f};
    Vec3 basePos;
    float baseRot = 0.0f;

    void OnCreate() override;
    void OnUpdate() override;

private:
    void Rest();

    float strength_ = 0.0f;  // 0 at rest, 1 in full motion
    float spun_ = 0.0f;      // degrees turned so far (Spin)
};

}  // namespace Rimefold
