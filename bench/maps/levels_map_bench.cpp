// The levels map in the real interface scene on the headless backend, without
// drawing (update and layout only): a steady frame with the current level
// pulsing, and a page turn (rebinding 20 nodes and the captions) followed by
// the frames of its slide.
#include <benchmark/benchmark.h>


#include "backends/headless/headless_app.h"
#include "data/save_manager.h"
#include "platform/log.h"
#include "screens/levels_screen.h"
#include "testing/interface_harness.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

struct MapScene {
    InterfaceHarness harness{"bench_maps", {}, [](LogLevel, std::string_view) {}};
    HeadlessApp* app = nullptr;
    LevelsScreen* map = nullptr;

    MapScene() {
        harness.OpenStarted(1080, 1920);
        app = harness.app.get();
        // Midway through the third chapter: done, current and locked nodes on one page.
        SaveManager::Data()->stars.assign(50, 2);
        map = harness.scene.ui->Show<LevelsScreen>(true);
        app->RunFor(0.5f);
    }
};

void BM_MapFrame(benchmark::State& state) {
    MapScene s;
    for (auto _ : state) s.app->Step();
}
BENCHMARK(BM_MapFrame);

// One page turn and the 18 frames (0.3 s) of its slide, back and forth between two chapters.
void BM_PageTurn(benchmark::State& state) {
    MapScene s;
    int32_t step = 1;
    for (auto _ : state) {
        s.map->Go(s.map->chapter + step);
        step = -step;
        s.app->Step(HeadlessApp::FrameSeconds, 18);
    }
}
BENCHMARK(BM_PageTurn)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Rimefold
