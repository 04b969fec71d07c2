#include "engine/engine.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/application.h"
#include "engine/frame_log.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "platform/log.h"

namespace Rimefold {
namespace {

Engine*& CurrentEngine() {
    static Engine* current = nullptr;
    return current;
}

using Clock = std::chrono::steady_clock;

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
    const ScreenMetrics metrics = backend_.Metrics();
    Screen::Set(metrics.width, metrics.height, metrics.safeArea, metrics.dpi);
    // About 1.3 mm of finger travel before a press becomes a drag, and never under 10 pixels.
    Input::SetDragThreshold(std::max(10.0f, 8.0f * Screen::Dpi() / 160.0f));
    events_.reserve(64);
}

Engine::~Engine() {
    if (CurrentEngine() == this) CurrentEngine() = nullptr;
}

Engine* Engine::Current() { return CurrentEngine(); }

void Engine::Frame(double realSeconds) {
    const auto began = Clock::now();
    FrameLog::BeginFrame();
    scene_.BeginDeferral();
    Time::Advance(realSeconds);
    const ScreenMetrics metrics = backend_.Metrics();
    Screen::Set(metrics.width, metrics.height, metrics.safeArea, metrics.dpi);
    scene_.FitCanvases(Screen::Size());
    scene_.Wake();
    HandleInput();
    scene_.Update();
    if (tweenStep_) tweenStep_();
    scene_.LateUpdate();
    scene_.EndDeferral();  // destroys what was asked during the frame
    const auto updated = Clock::now();
    scene_.FitCanvases(Screen::Size());
    scene_.Layout();
    backend_.Draw(scene_);
    const auto ended = Clock::now();
    if (FrameLog::IsOn()) {
        NoteLongPart("update", began, updated);
        NoteLongPart("layout and draw", updated, ended);
    }
    FrameLog::EndFrame(std::chrono::duration<double, std::milli>(ended - began).count());
}

void Engine::HandleInput() {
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
}

void Engine::Run() {
    auto last = Clock::now();
    auto nextFrame = last;
    while (!Application::QuitRequested()) {
        const auto now = Clock::now();
        Frame(std::chrono::duration<double>(now - last).count());
        last = now;
        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / Application::TargetFrameRate()));
        nextFrame += period;
        const auto after = Clock::now();
        if (nextFrame < after) nextFrame = after;  // running late: do not race to catch up
        std::this_thread::sleep_until(nextFrame);
    }
    Shutdown();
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
