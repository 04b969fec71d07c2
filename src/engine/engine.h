// Engine: the frame loop that ties the scene, input, time and a backend.
//
// One frame (Frame): time advances; canvases follow the screen; pending
// behaviours wake; input is dispatched; OnUpdate; the tween step; OnLateUpdate;
// destroyed nodes go; layout (OnRectSizeChanged); the backend draws.
// A steady frame does not allocate: every list is reused.
//
// One engine exists at a time (Current()); it resets the static Time, Input,
// Screen and Application state when it starts, so tests begin from zero.
#pragma once

#include <functional>
#include <vector>

#include "engine/backend.h"
#include "engine/input.h"
#include "engine/pointer_dispatcher.h"
#include "engine/scene.h"

namespace Rimefold {

class Engine {
public:
    // `backend` must outlive the engine.
    explicit Engine(Backend& backend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine, or null.
    static Engine* Current();

    Scene& GetScene() { return scene_; }
    Backend& GetBackend() { return backend_; }

    // Runs one frame that took `realSeconds` of real time.
    void Frame(double realSeconds);
    // Runs frames paced to Application::TargetFrameRate until Application::Quit
    // or the backend's quit event; then sends the quitting moments.
    void Run();
    // The hook stepped after every OnUpdate and before OnLateUpdate: the tween runner's.
    void SetTweenStep(std::function<void()> step) { tweenStep_ = std::move(step); }

    // Application moments (the backend's pause/resume events call these too).
    void Pause();
    void Resume();
    // Sends OnQuit once.
    void Shutdown();

private:
    void HandleInput();

    Backend& backend_;
    Scene scene_;
    PointerDispatcher pointer_;
    std::vector<InputEvent> events_;
    std::function<void()> tweenStep_;
    bool quitSent_ = false;
};

}  // namespace Rimefold
