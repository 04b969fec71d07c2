// Engine: the frame loop that ties the scene, input, time and a backend.
//
// One frame (Frame): time advances; canvases follow the screen; pending
// behaviours wake; input is dispatched; OnUpdate; the tween step; OnLateUpdate;
// destroyed nodes go; layout (OnRectSizeChanged); the backend draws.
// A steady frame does not allocate: every list is reused.
//
// The frame loop (Run) draws at the target frame rate while anything moves and
// otherwise rests until input, a time asked for or a wake (FrameRequests).
//
// One engine exists at a time (Current()); it resets the static Time, Input,
// Screen and Application state when it starts, so tests begin from zero.
#pragma once

#include <chrono>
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
    // Runs frames paced to Application::TargetFrameRate while anything moves, and
    // only when asked for otherwise, until Application::Quit or the backend's quit
    // event; then sends the quitting moments.
    void Run();
    // One turn of Run: waits until the next frame is due, then runs it.
    void RunNextFrame();
    // The hook stepped after every OnUpdate and before OnLateUpdate: the tween runner's.
    void SetTweenStep(std::function<void()> step) { tweenStep_ = std::move(step); }

    // Application moments (the backend's pause/resume events call these too).
    void Pause();
    void Resume();
    // Sends OnQuit once.
    void Shutdown();

private:
    using Clock = std::chrono::steady_clock;

    // Polls the backend; true when any input came.
    bool HandleInput();
    void AwaitNextFrame();

    Backend& backend_;
    Scene scene_;
    PointerDispatcher pointer_;
    std::vector<InputEvent> events_;
    std::function<void()> tweenStep_;
    bool quitSent_ = false;
    bool looping_ = false;  // RunNextFrame has run a frame
    // Free heap pages go back to the system this often while frames are drawn.
    static constexpr double HeapReturnSeconds = 5.0;
    double nextHeapReturn_ = HeapReturnSeconds;
    Clock::time_point lastFrame_;
    Clock::time_point nextFrame_;
};

}  // namespace Rimefold
