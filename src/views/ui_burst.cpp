/*
 * Throws coloured image chips from a point or from above the top edge and moves them until their
 * life runs out. The emitters take a particle from Get, fill in its motion and look, and append it
 * to live_. Step then moves, sizes and tints it, and Retire or Clear hides its node and hands it
 * to pool_ for a later Get. The records belong to all_, so live_ and pool_ just pass pointers
 * between them.
 */
#include "views/ui_burst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/frame_requests.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/time.h"
#include "ui/accessibility.h"

namespace Rimefold {
namespace {

constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;

Color TowardWhite(Color c, float w) {
    return {c.r + (1.0f - c.r) * w, c.g + (1.0f - c.g) * w, c.b + (1.0f - c.b) * w, c.a};
}

// The integer Range has to leave out its upper bound here, since count is one past the last valid
// index.
Color RandomConfettiColor() {
    const int count = static_cast<int>(UIBurst::ConfettiColors.size());
    return UIBurst::ConfettiColors[static_cast<size_t>(Random::Range(0, count))];
}

}  // namespace

Vec2 UIBurst::ToLocal(Vec3 world) const {
    return GetNode()->WorldToLocal(world).value_or(Vec2{});
}

// Reuses the most recently retired particle, or makes one when the pool is empty. Only the fields
// set at the end are reset: a reused record keeps its old velocity, life, drag, flutter and so on,
// so an emitter must fill in all of those and then append the particle to live_ itself.
UIBurst::Particle& UIBurst::Get(const Sprite* s) {
    Particle* p = nullptr;
    if (!pool_.empty()) {
        p = pool_.back();
        pool_.pop_back();
    } else {
        auto owned = std::make_unique<Particle>();
        owned->rt = GetNode()->AddChild("p");
        owned->img = owned->rt->AddComponent<Image>();
        // The chips lie above the rest of the UI, so they must not catch presses meant for the
        // controls below.
        owned->img->raycastTarget = false;
        p = owned.get();
        all_.push_back(std::move(owned));
    }
    p->rt->SetActive(true);
    p->rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    p->rt->SetLocalScale(1.0f);
    p->img->sprite = s;
    p->age = 0.0f;
    return *p;
}

const Sprite* UIBurst::ConfettiSprite() const {
    if (confettiSprites.empty()) return sparkleSprite;
    return confettiSprites[static_cast<size_t>(Random::Range(0, static_cast<int>(confettiSprites.size())))];
}

void UIBurst::Burst(Vec3 worldPos, const Sprite* sprite, Color color, int count, float speed, float sizeMin,
                    float sizeMax, float gravity) {
    const Vec2 at = ToLocal(worldPos);
    for (int n = 0; n < count; ++n) {
        Particle& p = Get(sprite != nullptr ? sprite : sparkleSprite);
        const float theta = TwoPi * Random::Range(0.0f, 1.0f);
        const float r = Random::Range(0.4f, 1.0f);
        // The added 0.6 shifts the vertical part from −1..1 to −0.4..1.6, so most chips rise and
        // the rest sink slowly.
        p.vel = Vec2{std::cos(theta), std::sin(theta) + 0.6f} * (speed * r);
        p.rt->SetAnchoredPosition(at);
        p.size = Random::Range(sizeMin, sizeMax);
        p.life = Random::Range(0.5f, 0.85f);
        p.drag = 1.2f;
        p.gravity = gravity;
        p.spin = Random::Range(-420.0f, 420.0f);
        p.fade = true;
        p.flutter = 0.0f;
        p.color = color;
        live_.push_back(&p);
    }
}

void UIBurst::Sparkles(Vec3 worldPos, Color color, int count, float speed) {
    if (count < 1) return;
    const Vec2 at = ToLocal(worldPos);
    for (int n = 0; n < count; ++n) {
        // Stars fall on n = 0, 3, 6 and so on: the default 14 sparkles hold five of them.
        const bool star = n % 3 == 0 && starSprite != nullptr;
        Particle& p = Get(star ? starSprite : sparkleSprite);
        const float theta = TwoPi * Random::Range(0.0f, 1.0f);
        p.vel = Vec2{std::cos(theta), std::sin(theta)} * (speed * Random::Range(0.35f, 1.0f));
        p.rt->SetAnchoredPosition(at);
        p.size = Random::Range(28.0f, 64.0f);
        p.life = Random::Range(0.45f, 0.8f);
        p.gravity = -300.0f;
        p.drag = 2.6f;
        p.spin = Random::Range(-360.0f, 360.0f);
        p.fade = true;
        p.flutter = 0.0f;
        p.color = TowardWhite(color, Random::Range(0.0f, 0.5f));
        live_.push_back(&p);
    }
}

void UIBurst::Confetti(int count) {
    // This is the one emitter that checks reduced motion; the others emit regardless.
    if (Accessibility::ReducedMotion()) return;
    const Vec2 size = GetNode()->Size();
    for (int n = 0; n < count; ++n) {
        Particle& p = Get(ConfettiSprite());
        // The origin is at the centre, so size.y / 2 is the top edge. Starting 20 to 400 units
        // above it makes the chips enter over time, not as one row.
        p.rt->SetAnchoredPosition({Random::Range(-size.x / 2, size.x / 2), size.y / 2 + Random::Range(20.0f, 400.0f)});
        p.vel = {Random::Range(-120.0f, 120.0f), Random::Range(-500.0f, -150.0f)};
        p.size = Random::Range(22.0f, 40.0f);
        p.life = Random::Range(2.6f, 4.0f);
        p.gravity = -380.0f;
        p.drag = 0.6f;
        p.spin = Random::Range(-540.0f, 540.0f);
        p.color = RandomConfettiColor();
        p.fade = true;
        p.flutter = Random::Range(60.0f, 160.0f);
        live_.push_back(&p);
    }
}

void UIBurst::Fountain(Vec3 worldPos, int count) {
    const Vec2 at = ToLocal(worldPos);
    for (int n = 0; n < count; ++n) {
        Particle& p = Get(ConfettiSprite());
        p.rt->SetAnchoredPosition(at);
        // 90 degrees is straight up, so the spray opens 35 degrees to either side.
        const float angle = Random::Range(55.0f, 125.0f) * DegToRad;
        p.vel = Vec2{std::cos(angle), std::sin(angle)} * Random::Range(500.0f, 1100.0f);
        p.size = Random::Range(20.0f, 36.0f);
        p.life = Random::Range(1.2f, 2.0f);
        p.gravity = -1500.0f;
        p.drag = 0.8f;
        p.spin = Random::Range(-720.0f, 720.0f);
        p.color = RandomConfettiColor();
        p.fade = true;
        p.flutter = 40.0f;
        live_.push_back(&p);
    }
}

// Erasing keeps the order of the others but moves those after liveIndex down by one, so a caller
// looping over live_ must go from the back.
void UIBurst::Retire(size_t liveIndex) {
    Particle* p = live_[liveIndex];
    p->rt->SetActive(false);
    pool_.push_back(p);
    live_.erase(live_.begin() + static_cast<std::ptrdiff_t>(liveIndex));
}

void UIBurst::Clear() {
    for (Particle* p : live_) {
        p->rt->SetActive(false);
        pool_.push_back(p);
    }
    live_.clear();
}

void UIBurst::Step(float dt) {
    // After a stall of 2 s the particles advance by just 0.05 s, so they do not jump or vanish at
    // once.
    dt = std::min(dt, MaxFrameSeconds);
    for (size_t i = live_.size(); i-- > 0;) {
        Particle& p = *live_[i];
        p.age += dt;
        if (p.age >= p.life) {
            Retire(i);
            continue;
        }
        const float phase = static_cast<float>(i);
        // The floor at zero makes a very strong drag stop a particle; a negative factor would
        // reverse it.
        const float k = std::max(0.0f, 1.0f - dt * p.drag);
        p.vel.x *= k;
        p.vel.y = (p.vel.y + dt * p.gravity) * k;

        Vec2 pos = p.rt->AnchoredPosition();
        pos.x += dt * p.vel.x;
        if (p.flutter > 0.0f) pos.x += dt * p.flutter * std::sin(6.0f * p.age + phase);
        pos.y += dt * p.vel.y;
        p.rt->SetAnchoredPosition(pos);
        p.rt->SetRotation(p.rt->Rotation() + dt * p.spin);

        const float d = p.age / p.life;
        float e = 1.0f;
        // Size grows over the first 15 % of life, holds until 60 %, then shrinks to nothing: at d
        // = 0.8 the factor is 0.5.
        if (p.fade) e = d < 0.15f ? d / 0.15f : 1.0f - std::max(0.0f, (d - 0.6f) / 0.4f);
        e = std::max(e, 0.01f);
        // Fluttering chips swing between 40 % and 100 % of their height, which looks like paper
        // tumbling; the index as phase keeps neighbours out of step.
        const float height =
            p.flutter > 0.0f ? p.size * (0.4f + 0.6f * std::abs(std::sin(8.0f * p.age + phase))) * e : p.size * e;
        p.rt->SetSizeDelta({p.size * e, height});

        // Opaque until d = 0.4, then fading: at d = 0.9 alpha is 0.5. It is still about 0.4 at the
        // end, where the shrinking hides the chip.
        const float alpha = p.fade ? std::clamp(1.4f - d, 0.0f, 1.0f) : 1.0f;
        p.img->color = p.color.WithAlpha(alpha);
    }
}

void UIBurst::OnUpdate() {
    Step(Time::UnscaledDeltaTime());
    // Asked only while something is live, so a burst with no particles makes no request for more
    // frames.
    if (!live_.empty()) FrameRequests::Continue();
}

}  // namespace Rimefold
