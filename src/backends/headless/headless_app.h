// HeadlessApp: an engine on a headless backend, driven by a test's hands.
//
// Frames advance only when stepped, with the frame time the caller chooses.
// Taps and drags are queued as pointer events and stepped through frames as
// a finger would produce them; a node can be tapped by its path
// ("UI/Home/PlayButton"), at the centre of its rectangle on screen.
//
//   HeadlessApp app(540, 960);
//   Node* ui = app.GetScene().CreateCanvas("UI");
//   ... build ...
//   app.Step();
//   app.Tap("UI/Play");
#pragma once

#include <string_view>

#include "backends/headless/headless_backend.h"
#include "engine/engine.h"

namespace Rimefold {

class HeadlessApp {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    HeadlessApp(int width = 540, int height = 960);

    Engine& GetEngine() { return engine_; }
    Scene& GetScene() { return engine_.GetScene(); }
    HeadlessBackend& Backend() { return backend_; }
    Node* Find(std::string_view path) const;

    // Runs `frames` frames of `seconds` each.
    void Step(float seconds = FrameSeconds, int frames = 1);
    // Runs frames of 1/60 s until `seconds` have passed (at least one frame).
    void RunFor(float seconds);

    // Press and release at one point, one frame each.
    void Tap(Vec2 screen);
    // Taps the centre of the node at `path`; false (nothing sent) when there is no such active node.
    bool Tap(std::string_view path);
    // Press at `from`, move in `steps` frames to `to`, release there.
    void Drag(Vec2 from, Vec2 to, int steps = 10);
    void Press(Vec2 screen);
    void MoveTo(Vec2 screen);
    void Release(Vec2 screen);
    // The back key, then one frame.
    void Back();

    // The centre of a node's rectangle in screen points.
    static Vec2 CenterOf(const Node& node);

private:
    void Send(InputEventKind kind, Vec2 screen);

    HeadlessBackend backend_;
    Engine engine_;
};

}  // namespace Rimefold
