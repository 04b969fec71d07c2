#include "engine/engine.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/application.h"
#include "engine/frame_log.h"
#include "engine/frame_requests.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "platform/heap_policy.h"
#include "platform/log.h"

namespace Rimefold {
namespace {

Engine*& CurrentEngine() {
    static Engine* current = nullptr;
    return current;
}

using Clock = std::chrono::steady_clock;

Clock::duration SecondsToClock(double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// A part of the frame long enough to matter goes in the frame log by name, so a
// long frame whose work names nothing still says where the time went.
void NoteLongPart(const char* part, Clock::time_point from, Clock::time_point to) {
    constexpr double LongPartMs = 4.0;
    const double ms = std::chrono::duration<double, std::milli>(to - from).count();
    if (ms >= LongPartMs) FrameLog::Note(part, ms);
}

}  // namespace

Engine::Engine(Backend& backend) : backend_(backend) {
    if (CurrentEngine()) Log::Warning("[Engine] a second engine replaces the first");
    CurrentEngine() = this;
    Time::Reset();
    Input::Reset();
    Application::Reset();
    FrameRequests::Reset();
    FrameRequests::SetWaker([this] { backend_.Wake(); });
    const ScreenMetrics metrics = backend_.Metrics();
    Screen::Set(metrics.width, metrics.height, metrics.safeArea, metrics.dpi);
    // About 1.3 mm of finger travel before a press becomes a drag, and never under 10 pixels.
    Input::SetDragThreshold(std::max(10.0f, 8.0f * Screen::Dpi() / 160.0f));
    events_.reserve(64);
}

Engine::~Engine() {
    if (CurrentEngine() != this) return;
    CurrentEngine() = nullptr;
    FrameRequests::SetWaker({});
}

Engine* Engine::Current() { return CurrentEngine(); }

void Engine::Frame(double realSeconds) {
    const auto began = Clock::now();
    FrameLog::BeginFrame();
    scene_.BeginDeferral();
    Time::Advance(realSeconds);
    FrameRequests::BeginFrame(Time::RealtimeSinceStartup());
    const ScreenMetrics metrics = backend_.Metrics();
    Screen::Set(metrics.width, metrics.height, metrics.safeArea, metrics.dpi);
    scene_.FitCanvases(Screen::Size());
    scene_.Wake();
    if (HandleInput()) FrameRequests::NoteInput();
    // A held pointer may start a drag or a long press at any moment.
    if (Input::PointerHeld()) FrameRequests::Continue();
    scene_.Update();
    if (tweenStep_) tweenStep_();
    scene_.LateUpdate();
    scene_.EndDeferral();  // destroys what was asked during the frame
    const auto updated = Clock::now();
    scene_.FitCanvases(Screen::Size());
    scene_.Layout();
    backend_.Draw(scene_);
    if (const double now = Time::RealtimeSinceStartup(); now >= nextHeapReturn_) {
        const auto returning = Clock::now();
        ReturnFreeHeapPages();
        FrameLog::Note("return free heap", std::chrono::duration<double, std::milli>(Clock::now() - returning).count());
        nextHeapReturn_ = now + HeapReturnSeconds;
    }
    // Behaviours enabled during the frame have their first moments in the next one.
    if (scene_.HasPending()) FrameRequests::Continue();
    const auto ended = Clock::now();
    if (FrameLog::IsOn()) {
        NoteLongPart("update", began, updated);
        NoteLongPart("layout and draw", updated, ended);
    }
    FrameLog::EndFrame(std::chrono::duration<double, std::milli>(ended - began).count());
}

bool Engine::HandleInput() {
    Input::BeginFrame();
    events_.clear();
    backend_.PollInput(events_);
    for (const InputEvent& e : events_) {
        switch (e.kind) {
            case InputEventKind::Back: Input::SetBackPressed(); break;
            case InputEventKind::Pause: Pause(); break;
            case InputEventKind::Resume: Resume(); break;
            case InputEventKind::Quit: Application::Quit(); break;
            default: pointer_.Dispatch(scene_, e); break;
        }
    }
    return !events_.empty();
}

void Engine::Run() {
    while (!Application::QuitRequested()) RunNextFrame();
    Shutdown();
}

void Engine::RunNextFrame() {
    AwaitNextFrame();
    const auto now = Clock::now();
    Frame(looping_ ? std::chrono::duration<double>(now - lastFrame_).count() : 0.0);
    lastFrame_ = now;
    looping_ = true;
}

void Engine::AwaitNextFrame() {
    if (!looping_) {
        nextFrame_ = Clock::now();
        return;
    }
    nextFrame_ += SecondsToClock(1.0 / Application::TargetFrameRate());
    const auto now = Clock::now();
    if (nextFrame_ < now) nextFrame_ = now;  // running late: do not race to catch up
    if (FrameRequests::TakeWake() || FrameRequests::Moving()) {
        std::this_thread::sleep_until(nextFrame_);
        return;
    }
    // Nothing moves: rest until input, a wake or the earliest time asked for, but
    // never sooner than the frame rate allows.
    const double wait = FrameRequests::NextAt() - Time::RealtimeSinceStartup();
    const auto until = wait < 3600.0 ? lastFrame_ + SecondsToClock(wait) : now + std::chrono::hours(1);
    if (until > nextFrame_) backend_.WaitForInput(until);
    FrameRequests::TakeWake();
    std::this_thread::sleep_until(nextFrame_);
    nextFrame_ = std::max(nextFrame_, Clock::now());
}

void Engine::Pause() {
    if (Application::IsPaused()) return;
    Application::SetPaused(true);
    scene_.SendPause(true);
}

void Engine::Resume() {
    if (!Application::IsPaused()) return;
    Application::SetPaused(false);
    scene_.SendPause(false);
}

void Engine::Shutdown() {
    if (quitSent_) return;
    quitSent_ = true;
    scene_.SendQuit();
}

}  // namespace Rimefold
