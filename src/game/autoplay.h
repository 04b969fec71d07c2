// Autoplay: the bot plays Classic games through the interface, with the
// gestures a finger would make: a press on the tray slot, a glide to where the
// piece should land, a release there; taps on the buttons of the home screen
// and of every popup; a new game after each result; placeholder ads closed
// as soon as they can be. Lets a person watch the
// game play itself, and soak-tests the whole interface.
//
// Pointer events go out through `send` (the backend's input queue) and come
// back through the engine like real input, one event a frame. The scene sets
// every reference before the first frame.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/rng.h"
#include "engine/behaviour.h"
#include "engine/geometry.h"
#include "engine/input.h"

namespace Rimefold {

class AdPlaceholderView;
class GameScreen;
class Node;
class UIManager;
class UIPopup;

class Autoplay : public Behaviour {
public:
    std::function<void(const InputEvent&)> send;
    UIManager* ui = nullptr;
    GameScreen* game = nullptr;
    Node* classicButton = nullptr;  // the home screen's Classic button
    AdPlaceholderView* ads = nullptr;  // optional: the placeholder ads, closed once they allow it
    int32_t dragFrames = 16;        // frames from the press to the release
    float restSeconds = 0.3f;       // pause between two gestures
    // The bot's skill (1: its best); a weaker bot loses now and then, so results and restarts get played too.
    double skill = 0.4;

    // Gestures sent so far (a drag or a tap counts once).
    int64_t Gestures() const { return gestures_; }

    void OnCreate() override;
    void OnUpdate() override;

private:
    void Plan();
    bool PlanMove();
    bool PlanPopup(UIPopup& popup);
    void Tap(const Node& node);
    void Drag(Vec2 from, Vec2 to);

    Core::Rng rng_{0x5EEDu};
    std::vector<InputEvent> pending_;  // reused; sent front to back
    size_t next_ = 0;
    float rest_ = 0.0f;
    int64_t gestures_ = 0;
    bool takeNextChance_ = true;
};

}  // namespace Rimefold
