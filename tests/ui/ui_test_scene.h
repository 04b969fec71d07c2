// The interface tests' stage: a real engine on the headless backend. The test
// steps frames with chosen times, taps nodes and presses back; pointer and
// back-key helpers each run the frame that delivers them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "backends/headless/headless_app.h"
#include "engine/node.h"
#include "ui/tween_runner.h"
#include "ui/ui_feedback.h"

namespace Rimefold {

class UISceneTest : public ::testing::Test {
protected:
    UISceneTest() : app_(std::make_unique<HeadlessApp>(1080, 1920)) {
        canvas_ = app_->GetScene().CreateCanvas("Canvas");
        UIFeedback::Install([this](Sfx s, float, float) { sounds_.push_back(s); },
                            [this](HapticStrength h) { vibrations_.push_back(h); });
    }
    ~UISceneTest() override {
        UIFeedback::Install({}, {});
        TweenRunner::Shutdown();
        app_.reset();
    }

    void Frame(float seconds = 1.0f / 60.0f) { app_->Step(seconds); }
    // Runs frames of 1/60 s for about `seconds`.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) Frame();
    }
    static Vec2 CentreOf(const Node* node) { return HeadlessApp::CenterOf(*node); }
    void Press(const Node* node) { app_->Press(CentreOf(node)); }
    void MoveTo(Vec2 screen) { app_->MoveTo(screen); }
    void Release(Vec2 screen) { app_->Release(screen); }
    void Tap(const Node* node) { app_->Tap(CentreOf(node)); }
    void TapAt(Vec2 screen) { app_->Tap(screen); }
    void PressBack() { app_->Back(); }
    void SetScreen(int width, int height, Rect safeArea) {
        app_->Backend().SetScreen(width, height, safeArea);
    }
    // A child that covers its parent.
    static Node* FullScreenChild(Node* parent, const char* name) {
        Node* node = parent->AddChild(name);
        node->StretchToParent();
        return node;
    }

    std::unique_ptr<HeadlessApp> app_;
    Node* canvas_ = nullptr;
    std::vector<Sfx> sounds_;
    std::vector<HapticStrength> vibrations_;
};

}  // namespace Rimefold
