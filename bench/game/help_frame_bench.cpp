// The how-to-play popup playing its chain demo: a finger drags pieces onto a
// mini board, two lines clear one after the other and the chain badge pops,
// in the real interface scene on the headless backend without drawing.
// Heap allocations made inside the measured frames are counted: frames in
// the middle of a step allocate nothing; a frame that starts the next step
// makes its few tweens.
#include <benchmark/benchmark.h>


#include "backends/headless/headless_app.h"
#include "platform/log.h"
#include "screens/how_to_play_popup.h"
#include "support/allocation_counter.h"
#include "testing/interface_harness.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

void BM_HelpDemoFrame(benchmark::State& state) {
    InterfaceHarness harness{"bench_help", {}, [](LogLevel, std::string_view) {}};
    harness.OpenStarted(1080, 1920);
    HeadlessApp* app = harness.app.get();
    app->RunFor(0.5f);
    auto* help = harness.scene.ui->Get<HowToPlayPopup>();
    help->Open();
    help->Next();
    help->Next();  // the chain page
    app->RunFor(12.0f);  // two full loops of the demo, so every pool is warm

    Bench::FrameAllocations allocations;
    for (auto _ : state) allocations.Frame([&] { app->Step(); });
    allocations.Report(state);
}
BENCHMARK(BM_HelpDemoFrame)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace Rimefold
