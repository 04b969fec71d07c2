// Tween: one animation or timer, stepped once per frame by the TweenRunner.
//
// A tween feeds an eased value (0 to 1, beyond for the overshooting curves) to
// its update callback for `duration` seconds, after an optional delay, loops if
// asked, and then calls its completion callbacks once. It runs on unscaled time
// unless SetScaled() is called, so pausing the game's time scale never freezes
// the interface.
//
// Ownership: the runner owns every tween created by To/Delay. Callers get a
// Tween& for chaining settings right away; to keep a tween around (to kill it
// later) hold a TweenHandle, which turns empty once the runner drops the tween.
// The runner keeps dropped tweens and makes new ones on them, so starting a
// tween allocates nothing once as many have run at a time before.
//
// Animations never stack: before animating a property, kill the tweens on the
// same target (Tween::Kill(target)).
#pragma once

#include "engine/object.h"
#include "ui/ease.h"
#include "ui/tween_callback.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Rimefold {

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Update = TweenCallback<void(float)>;
    using Action = TweenCallback<void()>;

    // What is animated; compared by identity in Kill(target). May be null.
    const void* target = nullptr;
    bool killed = false;
    float duration = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;
    Ease ease = Ease::OutQuad;
    bool unscaled = true;
    // An idle motion's tween: it keeps frames coming but leaves the screen settled (FrameRequests).
    bool idle = false;
    // Extra runs after the first: 0 none, positive a count, negative endless.
    int32_t loops = 0;
    bool yoyo = false;
    Update onUpdate;
    std::vector<Action> onComplete;
    bool forward = true;
    // Set when the target is an engine object: the tween ends silently once it is destroyed.
    std::optional<ObjectRef> targetRef;
    // Counts the tweens made on this one; a handle holds the run it was made for.
    uint32_t run = 0;

    // Creates a tween, registers it with the runner and returns it; its first
    // step is in the next frame. An engine object as target is watched: once it
    // is destroyed the tween ends without calling anything.
    static Tween& To(const void* target, float duration, Update update);
    static Tween& To(const Object* target, float duration, Update update);
    // The game's timer: calls `done` once `seconds` of unscaled time have passed.
    static Tween& Delay(const void* target, float seconds, Action done);
    static Tween& Delay(const Object* target, float seconds, Action done);
    // Kills every tween whose target is this very object.
    static void Kill(const void* target);
    static void Kill(const Object* target) { Kill(static_cast<const void*>(target)); }
    static float Evaluate(Ease e, float t) { return EaseValue(e, t); }

    Tween& SetEase(Ease e);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int32_t count, bool pingPong = false);
    // Appends; earlier callbacks are called first.
    Tween& OnComplete(Action action);
    Tween& SetScaled();
    Tween& SetIdle();
    // Asks for the frames this tween needs after the current one: every frame while it moves,
    // one when its delay or its timer ends.
    void RequestFrames() const;
    // False when the target is a node, or a component of one, that is not in the shown scene.
    bool TargetShown() const;
    // The tween is dropped at its next step without calling its completion callbacks.
    void Kill() { killed = true; }

    bool IsPlaying() const { return !killed; }
    bool Unscaled() const { return unscaled; }

    // Advances by dt seconds; false once the tween is over. Called by the runner only.
    bool Step(float dt);
    // Back to a new tween's settings, its callbacks dropped, for the next run on this
    // one; handles to the run that ended turn empty. Called by the runner only.
    void Recycle();

private:
    bool CallUpdate(float value);
    void CallCompletion();
};

// A weak reference to a tween held by the runner: empty once the tween is dropped.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(Tween& tween) : tween_(tween.weak_from_this()), run_(tween.run) {}  // NOLINT: implicit on purpose

    // Null once the runner has dropped the tween.
    Tween* Get() const {
        Tween* t = tween_.lock().get();
        return t != nullptr && t->run == run_ ? t : nullptr;
    }
    bool IsPlaying() const {
        const Tween* t = Get();
        return t != nullptr && t->IsPlaying();
    }
    void Kill() {
        if (Tween* t = Get()) t->Kill();
        tween_.reset();
    }

private:
    std::weak_ptr<Tween> tween_;
    uint32_t run_ = 0;
};

}  // namespace Rimefold
