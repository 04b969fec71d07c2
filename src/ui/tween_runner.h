// TweenRunner: the one object that steps every live tween once per frame.
//
// Created lazily by the first tween; it then lives for the rest of the run and
// steps from the running engine's tween hook (after every OnUpdate, before
// OnLateUpdate), hooking itself into Engine::Current() whenever a tween is
// added, so a runner outlives engines made one after another. Tweens added
// during a frame (even from another tween's callback) wait in `adding` and are
// first stepped in the next frame; killed tweens are only flagged and dropped at
// their next step, so callbacks may create and kill freely during the walk.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Rimefold {

class Engine;
class Tween;

class TweenRunner {
public:
    // The runner, created on first use.
    static TweenRunner& Get();
    // The runner if one exists, else null; never creates one.
    static TweenRunner* Instance();
    // A tween with a new tween's settings, made on a dropped one when there is one.
    static std::shared_ptr<Tween> Fresh();
    static void Add(std::shared_ptr<Tween> tween);
    // Flags every tween (stepped or still waiting) whose target is `target`.
    // Does nothing, and creates nothing, when no runner exists.
    static void KillTarget(const void* target);
    // Drops the runner and every tween without calling any callback; tests call
    // it between cases. Never from inside a tween's callback.
    static void Shutdown();

    // One frame: moves `adding` into `active`, then steps `active` from the last
    // to the first with the unscaled or the scaled frame time.
    void Update(float scaledDt, float unscaledDt);

    size_t LiveCount() const { return active_.size() + adding_.size(); }

    TweenRunner();
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

private:
    void HookInto(Engine* engine);

    std::vector<std::shared_ptr<Tween>> active_;
    std::vector<std::shared_ptr<Tween>> adding_;
    std::vector<std::shared_ptr<Tween>> spare_;  // dropped, held by nobody else
};

}  // namespace Rimefold
