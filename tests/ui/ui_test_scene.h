// A real engine over a backend that draws nothing, for the interface tests:
// the test steps frames with chosen times, taps nodes and presses back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/backend.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "ui/tween_runner.h"
#include "ui/ui_feedback.h"

namespace Rimefold {

class QuietBackend : public Backend {
public:
    ScreenMetrics metrics{1080, 1920, {0, 0, 1080, 1920}};
    std::vector<InputEvent> queued;

    ScreenMetrics Metrics() const override { return metrics; }
    void PollInput(std::vector<InputEvent>& events) override {
        events.insert(events.end(), queued.begin(), queued.end());
        queued.clear();
    }
    void Draw(const Scene&) override {}
    bool OpenUrl(const std::string&) override { return false; }
    bool Vibrate(int, float) override { return false; }
};

class UISceneTest : public ::testing::Test {
protected:
    UISceneTest() : engine_(std::make_unique<Engine>(backend_)) {
        canvas_ = engine_->GetScene().CreateCanvas("Canvas");
        UIFeedback::Install([this](Sfx s, float, float) { sounds_.push_back(s); },
                            [this](HapticStrength h) { vibrations_.push_back(h); });
    }
    ~UISceneTest() override {
        UIFeedback::Install({}, {});
        TweenRunner::Shutdown();
        engine_.reset();
    }

    void Frame(float seconds = 1.0f / 60.0f) { engine_->Frame(seconds); }
    // Runs frames of 1/60 s for about `seconds`.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) Frame();
    }
    static Vec2 CentreOf(const Node* node) { return node->LocalToScreen(node->LocalRect().Center()); }
    void Press(const Node* node) { backend_.queued.push_back({InputEventKind::PointerDown, CentreOf(node)}); }
    void MoveTo(Vec2 screen) { backend_.queued.push_back({InputEventKind::PointerMove, screen}); }
    void Release(Vec2 screen) { backend_.queued.push_back({InputEventKind::PointerUp, screen}); }
    // A press and release on the node, delivered in the next frame.
    void Tap(const Node* node) {
        Press(node);
        Release(CentreOf(node));
        Frame();
    }
    void TapAt(Vec2 screen) {
        backend_.queued.push_back({InputEventKind::PointerDown, screen});
        Release(screen);
        Frame();
    }
    void PressBack() {
        backend_.queued.push_back({InputEventKind::Back, {}});
        Frame();
    }
    // A child that covers its parent.
    static Node* FullScreenChild(Node* parent, const char* name) {
        Node* node = parent->AddChild(name);
        node->StretchToParent();
        return node;
    }

    QuietBackend backend_;
    std::unique_ptr<Engine> engine_;
    Node* canvas_ = nullptr;
    std::vector<Sfx> sounds_;
    std::vector<HapticStrength> vibrations_;
};

}  // namespace Rimefold
