// UIBurst: the game's own particle system, drawn with ordinary UI images inside
// one full-screen rectangle (origin at its centre, above the rest of the UI).
//
// Particles move under velocity, gravity, drag and spin, may flutter sideways
// like paper, swell in, shrink out and fade. They run on unscaled time, so they
// keep moving while the game's time scale is changed. Particles and their
// images are pooled: after the first bursts have warmed the pool, emitting and
// stepping allocate nothing.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/color.h"
#include "engine/geometry.h"

namespace Rimefold {

class Image;
class Node;
struct Sprite;

class UIBurst : public Behaviour {
public:
    struct Particle {
        Node* rt = nullptr;    // child of the burst's rectangle
        Image* img = nullptr;
        Vec2 vel;              // units per second, burst-local, y up
        float spin = 0.0f;     // degrees per second
        float life = 0.0f;     // seconds
        float age = 0.0f;      // seconds
        float gravity = 0.0f;  // added to vel.y per second (negative pulls down)
        float drag = 0.0f;     // velocity damping per second
        float size = 0.0f;     // full edge length
        float flutter = 0.0f;  // sideways sway amplitude, units per second; 0 for none
        Color color;           // tint; its alpha is unused (the fade sets alpha)
        bool fade = false;     // swell in, shrink out and fade
    };

    static constexpr float MaxFrameSeconds = 0.05f;
    static constexpr std::array<Color, 6> ConfettiColors = {
        Color::FromRgb8(255, 72, 88),  Color::FromRgb8(38, 200, 90),  Color::FromRgb8(255, 200, 30),
        Color::FromRgb8(50, 140, 255), Color::FromRgb8(170, 90, 255), Color::FromRgb8(255, 120, 200),
    };

    // Scene settings; any may be null (confetti then uses the sparkle sprite).
    std::vector<const Sprite*> confettiSprites;
    const Sprite* sparkleSprite = nullptr;
    const Sprite* starSprite = nullptr;

    // A world point in the burst rectangle's local space (its centre if the
    // rectangle cannot convert, e.g. while scaled to zero).
    Vec2 ToLocal(Vec3 world) const;

    // `count` chips thrown from one point, leaning upward; a null sprite uses the sparkle.
    void Burst(Vec3 worldPos, const Sprite* sprite, Color color, int count, float speed, float sizeMin, float sizeMax,
               float gravity = -900.0f);
    // Sparkles, every third one a star (when a star sprite is set), from one point.
    void Sparkles(Vec3 worldPos, Color color, int count = 14, float speed = 520.0f);
    // Confetti falling from just above the top edge.
    void Confetti(int count = 120);
    // Confetti thrown upward from one point.
    void Fountain(Vec3 worldPos, int count = 40);
    // Removes every live particle at once.
    void Clear();

    // Steps every live particle by `dt` seconds (capped at MaxFrameSeconds); the
    // frame moment calls it with the unscaled frame time.
    void Step(float dt);

    const std::vector<Particle*>& Live() const { return live_; }
    size_t PooledCount() const { return pool_.size(); }
    // Every particle ever made, live or idle.
    size_t CreatedCount() const { return all_.size(); }

    void OnUpdate() override;

private:
    Particle& Get(const Sprite* s);
    const Sprite* ConfettiSprite() const;
    void Retire(size_t liveIndex);

    std::vector<std::unique_ptr<Particle>> all_;  // owns the records; images belong to their nodes
    std::vector<Particle*> live_;
    std::vector<Particle*> pool_;
};

}  // namespace Rimefold
