/*
 * Runs SdlBackend against SDL's dummy drivers and checks what it hands to the engine: screen
 * metrics, input events and a drawn frame. The fixture opens a window and empties its event queue;
 * tests then push raw SDL events and compare what PollInput makes of them. SDL counts y downwards
 * and the engine upwards, so the expected positions are flipped against the 960-pixel height. The
 * last tests open a second backend in steps and read a pixel back from the window's surface.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "backends/sdl/sdl_backend.h"
#include "engine/scene.h"

namespace Rimefold {
namespace {

// A real SdlBackend on SDL's dummy video and audio drivers: no display needed.
class SdlBackendTest : public ::testing::Test {
protected:
    // Runs once before the first test, so SDL finds the driver names when the first backend starts
    // it. The last argument overwrites values already set in the environment.
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void SetUp() override {
        SdlWindowSettings settings;
        // Left, top, right, bottom: 960 less 60 and 30 leaves a safe height of 870.
        settings.safeInsets = {0, 60, 0, 30};
        backend = std::make_unique<SdlBackend>(settings);
        // Skipping returns from SetUp at once and the test body does not run, so no test touches a
        // backend that failed to open.
        if (!backend->Ok()) GTEST_SKIP() << "SDL cannot make a window here";
        // Opening a window can queue events of its own; they are thrown away so that the tests can
        // count exactly what they push.
        std::vector<InputEvent> drain;
        backend->PollInput(drain);
    }
    std::vector<InputEvent> Poll() {
        std::vector<InputEvent> events;
        backend->PollInput(events);
        return events;
    }
    // Motion and button events live in different members of the SDL_Event union, so the fields
    // have to be written through the one that matches the type.
    static void PushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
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
    EXPECT_EQ(m.safeArea, (Rect{0, 30, 540, 870}));  // y up: the bottom inset is the safe area's y
}

TEST_F(SdlBackendTest, MouseBecomesThePointerInScreenPointsWithYUp) {
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    PushMouse(SDL_MOUSEMOTION, 50, 60);
    PushMouse(SDL_MOUSEBUTTONUP, 50, 60);
    PushMouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID);  // a touch's synthetic copy
    const std::vector<InputEvent> events = Poll();
    // Four events went in and three come out: the touch's copy is dropped, as the finger event
    // already reports that press. A y of 20 becomes 960 - 20 = 940.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, InputEventKind::PointerDown);
    EXPECT_EQ(events[0].position, (Vec2{10, 940}));
    EXPECT_EQ(events[1].kind, InputEventKind::PointerMove);
    EXPECT_EQ(events[2].kind, InputEventKind::PointerUp);
    EXPECT_EQ(events[2].position, (Vec2{50, 900}));
}

TEST_F(SdlBackendTest, FingersAreScaledToPixelsAndEscapeIsBack) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // Finger positions are fractions of the window: 0.5 × 540 is 270, and 0.25 from the top is 720
    // from the bottom.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    SDL_PushEvent(&finger);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    key.key.repeat = 1;  // held keys repeat: only the first press counts
    // SDL copies an event when it is pushed, so the same variable can be changed and sent again.
    SDL_PushEvent(&key);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    const std::vector<InputEvent> events = Poll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, InputEventKind::PointerDown);
    EXPECT_EQ(events[0].position, (Vec2{270, 720}));
    EXPECT_EQ(events[1].kind, InputEventKind::Back);
    EXPECT_EQ(events[2].kind, InputEventKind::Quit);
}

// A browser page opens the window a part per task: it is usable only once every part is
// open, and it is then the window that opening at once makes.
TEST_F(SdlBackendTest, OpenedInStepsIsUsableOnlyOnceWhole) {
    SdlWindowSettings settings;
    settings.safeInsets = {0, 60, 0, 30};
    // With this tag the constructor leaves the backend unfinished, and OpenNext must be called
    // until it returns true.
    SdlBackend stepped(settings, SdlBackend::InSteps{});
    EXPECT_FALSE(stepped.Ok());
    int steps = 1;
    while (!stepped.OpenNext()) {
        EXPECT_FALSE(stepped.Ok()) << "after step " << steps;
        // Ends the loop if opening never completes. The count includes the final successful call,
        // so the check below asks for at least three steps.
        ASSERT_LT(++steps, 10);
    }
    EXPECT_GT(steps, 2);
    ASSERT_TRUE(stepped.Ok());
    // A further call after the last step still reports true and leaves the window usable.
    EXPECT_TRUE(stepped.OpenNext());
    EXPECT_TRUE(stepped.Ok());
    const ScreenMetrics a = stepped.Metrics();
    const ScreenMetrics b = backend->Metrics();
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.safeArea, b.safeArea);
    Scene scene;
    stepped.Draw(scene);
}

// SDL's software renderer draws into the window's own surface: the frame shows there.
TEST_F(SdlBackendTest, DrawsAnEmptySceneWithoutAGpu) {
    Scene scene;
    backend->Draw(scene);
    SDL_Window* window = SDL_GetWindowFromID(1);
    // The id depends on how many windows this process has already made, so the low ids are tried
    // in turn.
    for (Uint32 id = 2; window == nullptr && id < 16; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    SDL_Surface* frame = SDL_GetWindowSurface(window);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(SDL_LockSurface(frame), 0);
    // Rows are pitch bytes apart, which can be more than the visible width takes up.
    const auto* row = static_cast<const Uint8*>(frame->pixels) + static_cast<ptrdiff_t>(frame->h / 2) * frame->pitch;
    // Starts at zero because the surface's format may use fewer than four bytes per pixel, and
    // only those are copied.
    Uint32 pixel = 0;
    std::memcpy(&pixel, row + static_cast<ptrdiff_t>(frame->w / 2) * frame->format->BytesPerPixel,
                frame->format->BytesPerPixel);
    SDL_UnlockSurface(frame);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, frame->format, &r, &g, &b);
    // The fixture leaves the background at its default, so a fresh settings object gives the
    // expected colour.
    const Color background = SdlWindowSettings{}.background;
    EXPECT_EQ(r, static_cast<Uint8>(std::lround(background.r * 255.0f)));
    EXPECT_EQ(g, static_cast<Uint8>(std::lround(background.g * 255.0f)));
    EXPECT_EQ(b, static_cast<Uint8>(std::lround(background.b * 255.0f)));
}

}  // namespace
}  // namespace Rimefold
