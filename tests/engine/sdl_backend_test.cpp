/*
 * Checks the SDL backend by pushing raw SDL events and reading back the engine's InputEvents,
 * along with its screen metrics and a plain draw. The drivers are chosen before the first backend
 * is made, and each test gets a fresh backend with an emptied event queue.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "backends/sdl/sdl_backend.h"
#include "engine/scene.h"

namespace Rimefold {
namespace {

// A real SdlBackend on SDL's dummy video and audio drivers: no display needed.
class SdlBackendTest : public ::testing::Test {
protected:
    // SDL reads these variables when it starts its video and audio, so they must be set before any
    // backend exists.
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void SetUp() override {
        SdlWindowSettings settings;
        settings.safeInsets = {0, 60, 0, 30};
        backend = std::make_unique<SdlBackend>(settings);
        // The skip returns from SetUp at once, so neither the drain below nor the test body
        // touches an unusable backend.
        if (!backend->Ok()) GTEST_SKIP() << "SDL cannot make a window here";
        std::vector<InputEvent> drain;
        // Throws away whatever start-up queued, so that the event counts in the tests cover just
        // what they push.
        backend->PollInput(drain);
    }
    std::vector<InputEvent> Poll() {
        std::vector<InputEvent> events;
        backend->PollInput(events);
        return events;
    }
    static void PushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, and motion and button events lay out their fields differently, so
        // the member filled in must match the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
        }
        SDL_PushEvent(&e);
    }
    std::unique_ptr<SdlBackend> backend;
};

TEST_F(SdlBackendTest, ReportsTheDrawableSizeAndTheSimulatedSafeArea) {
    const ScreenMetrics m = backend->Metrics();
    EXPECT_EQ(m.width, 540);
    EXPECT_EQ(m.height, 960);
    // The height is 960 less the insets of 60 and 30, which leaves 870.
    EXPECT_EQ(m.safeArea, (Rect{0, 30, 540, 870}));  // y up: the bottom inset is the safe area's y
}

TEST_F(SdlBackendTest, MouseBecomesThePointerInScreenPointsWithYUp) {
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    PushMouse(SDL_MOUSEMOTION, 50, 60);
    PushMouse(SDL_MOUSEBUTTONUP, 50, 60);
    PushMouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID);  // a touch's synthetic copy
    const std::vector<InputEvent> events = Poll();
    // Four events went in; the one marked as coming from touch is dropped, as the finger event
    // already reports that press.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, InputEventKind::PointerDown);
    // SDL counts y from the top, so 20 becomes 960 − 20 = 940.
    EXPECT_EQ(events[0].position, (Vec2{10, 940}));
    EXPECT_EQ(events[1].kind, InputEventKind::PointerMove);
    EXPECT_EQ(events[2].kind, InputEventKind::PointerUp);
    EXPECT_EQ(events[2].position, (Vec2{50, 900}));
}

TEST_F(SdlBackendTest, FingersAreScaledToPixelsAndEscapeIsBack) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    SDL_PushEvent(&finger);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    key.key.repeat = 1;  // held keys repeat: only the first press counts
    SDL_PushEvent(&key);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    const std::vector<InputEvent> events = Poll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, InputEventKind::PointerDown);
    // Finger positions are fractions of the window: 0.5 × 540 = 270 across, and 0.25 × 960 = 240
    // from the top, which is 720 from the bottom.
    EXPECT_EQ(events[0].position, (Vec2{270, 720}));
    EXPECT_EQ(events[1].kind, InputEventKind::Back);
    EXPECT_EQ(events[2].kind, InputEventKind::Quit);
}

TEST_F(SdlBackendTest, DrawsAnEmptySceneWithoutAGpu) {
    Scene scene;
    // Nothing is compared here; the test passes when drawing a scene without nodes returns
    // normally.
    backend->Draw(scene);
}

}  // namespace
}  // namespace Rimefold
