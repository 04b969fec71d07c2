// The game screen in the real interface scene on the headless backend, over a
// saved game whose next move clears two lines. Shared by the frame benchmarks
// that draw and those that only update and lay out.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "testing/interface_harness.h"

namespace Rimefold {

class GameScreen;
class HeadlessApp;

struct ClearingGame {
    // `name` names the data folder; `drawing`: every frame is drawn as well.
    ClearingGame(std::string_view name, bool drawing);

    // The saved game again, its tray risen into the slots.
    void Resume();
    // Resumes and drops the dot on the corner, then writes the record (a
    // move's one coalesced save is not a steady frame).
    void StartClear();
    // The clear still shows: shatter, particles, cheer or points.
    bool Clearing() const;
    // Two full clears, so that every pool (and every picture, when drawing) is warm.
    void WarmUp();
    // Starts the next clear, outside the measurement, once the last one is over.
    void KeepClearing(benchmark::State& state);

    InterfaceHarness harness;
    HeadlessApp* app = nullptr;
    GameScreen* game = nullptr;
    std::string saved;
};

}  // namespace Rimefold
