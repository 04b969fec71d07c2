#include "ui/tween.h"

#include "engine/component.h"
#include "engine/frame_requests.h"
#include "engine/node.h"
#include "engine/time.h"
#include "platform/log.h"
#include "ui/tween_runner.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Rimefold {
namespace {

// Catches whatever a callback throws, so that it is logged instead of breaking off the runner's
// walk over the other tweens.
template <typename Call>
bool CallLogged(const char* what, Call&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("[UI] Tween ") + what + " threw: " + e.what());
    } catch (...) {
        Log::Error(std::string("[UI] Tween ") + what + " threw an unknown exception");
    }
    return false;
}

Tween& Register(std::shared_ptr<Tween> tween) {
    Tween& ref = *tween;
    TweenRunner::Add(std::move(tween));
    return ref;
}

}  // namespace

Tween& Tween::To(const void* target, float duration, Update update) {
    std::shared_ptr<Tween> tween = TweenRunner::Fresh();
    tween->target = target;
    tween->duration = duration;
    tween->onUpdate = std::move(update);
    return Register(std::move(tween));
}

Tween& Tween::To(const Object* target, float duration, Update update) {
    // The cast selects the untyped overload; without it this function would call itself endlessly.
    Tween& tween = To(static_cast<const void*>(target), duration, std::move(update));
    if (target != nullptr) tween.targetRef = target->Ref();
    return tween;
}

Tween& Tween::Delay(const Object* target, float seconds, Action done) {
    Tween& tween = Delay(static_cast<const void*>(target), seconds, std::move(done));
    if (target != nullptr) tween.targetRef = target->Ref();
    return tween;
}

Tween& Tween::Delay(const void* target, float seconds, Action done) {
    std::shared_ptr<Tween> tween = TweenRunner::Fresh();
    tween->target = target;
    tween->duration = seconds;
    tween->ease = Ease::Linear;
    if (done) tween->onComplete.push_back(std::move(done));
    return Register(std::move(tween));
}

void Tween::Kill(const void* target) { TweenRunner::KillTarget(target); }

Tween& Tween::SetEase(Ease e) {
    ease = e;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay = seconds;
    return *this;
}

Tween& Tween::SetLoops(int32_t count, bool pingPong) {
    loops = count;
    yoyo = pingPong;
    return *this;
}

Tween& Tween::OnComplete(Action action) {
    if (action) onComplete.push_back(std::move(action));
    return *this;
}

Tween& Tween::SetScaled() {
    unscaled = false;
    return *this;
}

bool Tween::TargetShown() const {
    if (!targetRef || !targetRef->Alive()) return true;
    // An engine object's tween was made with the object as its target (To, Delay).
    const auto* object = static_cast<const Object*>(target);
    if (const auto* node = dynamic_cast<const Node*>(object)) return node->ActiveInHierarchy();
    if (const auto* component = dynamic_cast<const Component*>(object)) {
        return component->GetNode() == nullptr || component->GetNode()->ActiveInHierarchy();
    }
    return true;
}

Tween& Tween::SetIdle() {
    idle = true;
    return *this;
}

void Tween::RequestFrames() const {
    if (killed) return;
    // Scaled time stands still while the game's time scale is 0.
    const float rate = unscaled ? 1.0f : Time::TimeScale();
    if (rate <= 0.0f) return;
    if (!TargetShown()) {
        // Nothing to see: an endless one waits for its screen, another only for its end.
        if (loops == 0) FrameRequests::After((std::max(delay, 0.0f) + duration - elapsed) / rate);
        return;
    }
    if (delay > 0.0f) {
        FrameRequests::After(delay / rate);
    } else if (!onUpdate) {
        FrameRequests::After((duration - elapsed) / rate);  // a timer: nothing to see until it ends
    } else if (idle) {
        FrameRequests::ContinueIdle();
    } else {
        FrameRequests::Continue();
    }
}

bool Tween::Step(float dt) {
    if (killed) return false;
    // Checked before the update, because callbacks may hold plain pointers to the target.
    if (targetRef && !targetRef->Alive()) return false;

    if (delay > 0.0f) {
        delay -= dt;
        if (delay > 0.0f) return true;
        // Time left over after the delay goes to the animation: a delay of 0.05 and a step of 0.08
        // leave dt at 0.03.
        dt = -delay;
        delay = 0.0f;
    }

    elapsed += dt;
    // A duration of zero or less finishes on the first step, without dividing by it.
    const float p = duration <= 0.0f ? 1.0f : std::clamp(elapsed / duration, 0.0f, 1.0f);
    // Running backwards feeds 1 − p through the same curve, so the way back retraces the way out.
    // An update that throws ends the tween without completion.
    if (onUpdate && !CallUpdate(Evaluate(ease, forward ? p : 1.0f - p))) return false;
    // The update itself may have killed this tween (say, by killing its target's
    // tweens to start another): then it ends like any killed tween, silently.
    if (killed) return false;
    if (p < 1.0f) return true;

    if (loops != 0) {
        // With loops at 2 the tween runs three times; a negative count is never lowered and so
        // never ends.
        if (loops > 0) --loops;
        elapsed = 0.0f;
        if (yoyo) forward = !forward;
        return true;
    }

    // Set before the callbacks run, so that a handle asked from inside one already reports the
    // tween as not playing.
    killed = true;
    CallCompletion();
    return false;
}

bool Tween::CallUpdate(float value) {
    return CallLogged("update", [&] { onUpdate(value); });
}

void Tween::CallCompletion() {
    // A callback may append to the list (chaining on a finished tween): only those
    // there at the end are called, each taken out first. The list keeps its room.
    const size_t count = onComplete.size();
    for (size_t i = 0; i < count; ++i) {
        const Action action = std::move(onComplete[i]);
        CallLogged("completion", action);
    }
    onComplete.clear();
}

void Tween::Recycle() {
    std::vector<Action> room = std::move(onComplete);
    room.clear();
    const uint32_t next = run + 1;
    *this = Tween();
    onComplete = std::move(room);
    run = next;
}

}  // namespace Rimefold
