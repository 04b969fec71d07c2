// InjectedInput: a backend that passes everything through to another one and
// adds input events queued by the program itself, after the platform's own.
// Lets the autoplay bot drive a real window with the gestures a finger makes.
#pragma once

#include <string>
#include <vector>

#include "engine/backend.h"

namespace Rimefold {

class InjectedInput final : public Backend {
public:
    // `inner` must outlive this backend.
    explicit InjectedInput(Backend& inner) : inner_(inner) { queued_.reserve(16); }

    void Queue(const InputEvent& event) { queued_.push_back(event); }

    ScreenMetrics Metrics() const override { return inner_.Metrics(); }
    void PollInput(std::vector<InputEvent>& events) override {
        inner_.PollInput(events);
        events.insert(events.end(), queued_.begin(), queued_.end());
        queued_.clear();
    }
    void Draw(const Scene& scene) override { inner_.Draw(scene); }
    void WaitForInput(std::chrono::steady_clock::time_point until) override {
        if (queued_.empty()) inner_.WaitForInput(until);
    }
    void Wake() override { inner_.Wake(); }
    bool OpenUrl(const std::string& url) override { return inner_.OpenUrl(url); }
    bool SetClipboardText(const std::string& text) override { return inner_.SetClipboardText(text); }
    std::string ClipboardText() override { return inner_.ClipboardText(); }

private:
    Backend& inner_;
    std::vector<InputEvent> queued_;
};

}  // namespace Rimefold
