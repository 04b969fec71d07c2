#include "ui/tween_runner.h"

#include "engine/engine.h"
#include "engine/frame_requests.h"
#include "engine/time.h"
#include "ui/tween.h"

namespace Rimefold {
namespace {

std::unique_ptr<TweenRunner>& Slot() {
    static std::unique_ptr<TweenRunner> runner;
    return runner;
}

}  // namespace

TweenRunner::TweenRunner() {
    active_.reserve(64);
    adding_.reserve(16);
}

TweenRunner::~TweenRunner() = default;

TweenRunner& TweenRunner::Get() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<TweenRunner>();
    slot->HookInto(Engine::Current());
    return *slot;
}

void TweenRunner::HookInto(Engine* engine) {
    // Hooked afresh every time: remembering the engine by address would miss a
    // new engine made where an old one was freed (tests make one after another).
    if (engine == nullptr) return;
    engine->SetTweenStep([] {
        if (TweenRunner* runner = Instance()) runner->Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
    });
}

TweenRunner* TweenRunner::Instance() { return Slot().get(); }

std::shared_ptr<Tween> TweenRunner::Fresh() {
    std::vector<std::shared_ptr<Tween>>& spare = Get().spare_;
    if (spare.empty()) return std::make_shared<Tween>();
    std::shared_ptr<Tween> tween = std::move(spare.back());
    spare.pop_back();
    return tween;
}

void TweenRunner::Add(std::shared_ptr<Tween> tween) { Get().adding_.push_back(std::move(tween)); }

void TweenRunner::KillTarget(const void* target) {
    TweenRunner* runner = Instance();
    if (runner == nullptr) return;
    for (const auto& t : runner->active_) {
        if (t->target == target) t->killed = true;
    }
    for (const auto& t : runner->adding_) {
        if (t->target == target) t->killed = true;
    }
}

void TweenRunner::Shutdown() { Slot().reset(); }

void TweenRunner::Update(float scaledDt, float unscaledDt) {
    if (!adding_.empty()) {
        active_.insert(active_.end(), std::make_move_iterator(adding_.begin()),
                       std::make_move_iterator(adding_.end()));
        adding_.clear();
    }
    // Backwards, removing by index: removals never disturb the walk, and
    // callbacks only ever append to adding_.
    for (size_t i = active_.size(); i-- > 0;) {
        // Hold the tween: its callbacks may end up dropping the last handle.
        std::shared_ptr<Tween> tween = active_[i];
        if (tween->Step(tween->Unscaled() ? unscaledDt : scaledDt)) continue;
        active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
        // Nobody else holds it (handles are weak): the next tween is made on it.
        if (tween.use_count() == 1) {
            tween->Recycle();
            spare_.push_back(std::move(tween));
        }
    }
    for (const auto& tween : active_) tween->RequestFrames();
    // Made during this frame: first stepped in the next.
    if (!adding_.empty()) FrameRequests::Continue();
}

}  // namespace Rimefold
