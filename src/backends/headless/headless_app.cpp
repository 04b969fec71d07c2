/*
 * Drives an engine from code. Each single input call queues one event in the backend and then runs
 * one frame, so a gesture spreads over several frames and game time moves on with it.
 */
#include "backends/headless/headless_app.h"

#include <algorithm>
#include <cmath>

#include "engine/node.h"

namespace Rimefold {

// The engine is built on the backend, so backend_ must stay declared before engine_.
HeadlessApp::HeadlessApp(int width, int height) : backend_(width, height), engine_(backend_) {}

Node* HeadlessApp::Find(std::string_view path) const { return const_cast<Engine&>(engine_).GetScene().Find(path); }

void HeadlessApp::Step(float seconds, int frames) {
    for (int i = 0; i < frames; ++i) engine_.Frame(seconds);
}

void HeadlessApp::RunFor(float seconds) {
    // Rounds to the nearest whole frame: 0.04 s is 2.4 frames and runs 2.
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / FrameSeconds)));
    Step(FrameSeconds, frames);
}

void HeadlessApp::Send(InputEventKind kind, Vec2 screen) {
    backend_.Queue({kind, screen, 1});
    Step();
}

void HeadlessApp::Press(Vec2 screen) { Send(InputEventKind::PointerDown, screen); }
void HeadlessApp::MoveTo(Vec2 screen) { Send(InputEventKind::PointerMove, screen); }
void HeadlessApp::Release(Vec2 screen) { Send(InputEventKind::PointerUp, screen); }

void HeadlessApp::Tap(Vec2 screen) {
    Press(screen);
    Release(screen);
}

bool HeadlessApp::Tap(std::string_view path) {
    const Node* node = Find(path);
    if (!node || !node->ActiveInHierarchy()) return false;
    Tap(CenterOf(*node));
    return true;
}

void HeadlessApp::Drag(Vec2 from, Vec2 to, int steps) {
    steps = std::max(1, steps);
    Press(from);
    // Starts at 1 because Press has already sent `from`; the last move lands on `to`, so 10 steps
    // take 12 frames in all.
    for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    Release(to);
}

void HeadlessApp::Back() {
    backend_.Queue({InputEventKind::Back, {}, 0});
    Step();
}

Vec2 HeadlessApp::CenterOf(const Node& node) { return node.LocalToScreen(node.LocalRect().Center()); }

}  // namespace Rimefold
