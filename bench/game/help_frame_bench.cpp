// The how-to-play popup playing its chain demo: a finger drags pieces onto a
// mini board, two lines clear one after the other and the chain badge pops,
// in the real interface scene on the headless backend without drawing.
// Heap allocations made inside the measured frames are counted: frames in
// the middle of a step allocate nothing; a frame that starts the next step
// makes its few tweens.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "backends/headless/headless_app.h"
#include "config/game_config.h"
#include "platform/log.h"
#include "screens/how_to_play_popup.h"
#include "support/allocation_counter.h"
#include "testing/interface_harness.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

void BM_HelpDemoFrame(benchmark::State& state) {
    InterfaceHarness harness{"bench_help", {}, [](LogLevel, std::string_view) {}};
    harness.config.tutorial = false;
    GameConfig::Use(harness.config);
    harness.Open(1080, 1920);
    if (!harness.StepUntilStarted(600)) throw std::runtime_error("the interface scene never started");
    HeadlessApp* app = harness.app.get();
    app->RunFor(0.5f);
    auto* help = harness.scene.ui->Get<HowToPlayPopup>();
    help->Open();
    help->Next();
    help->Next();  // the chain page
    app->RunFor(12.0f);  // two full loops of the demo, so every pool is warm

    int64_t frames = 0;
    int64_t allocated = 0;
    int64_t allocatingFrames = 0;
    for (auto _ : state) {
        const int64_t before = Bench::AllocationCount();
        app->Step();
        const int64_t made = Bench::AllocationCount() - before;
        allocated += made;
        allocatingFrames += made > 0 ? 1 : 0;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames) / static_cast<double>(frames);
}
BENCHMARK(BM_HelpDemoFrame)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace Rimefold
