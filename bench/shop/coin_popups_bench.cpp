// Steady frames of the coin loop's popups in the real interface scene on the
// headless backend, without drawing (update and layout only): the daily reward
// counting down to midnight (its once-a-second tick included), the shop with
// its spinning rays and the themes popup. Heap allocations made inside the
// measured frames are counted.
#include <benchmark/benchmark.h>


#include "backends/headless/headless_app.h"
#include "data/game_clock.h"
#include "data/save_manager.h"
#include "platform/log.h"
#include "screens/daily_reward_popup.h"
#include "screens/shop_popup.h"
#include "screens/themes_popup.h"
#include "support/allocation_counter.h"
#include "testing/interface_harness.h"
#include "ui/ui_manager.h"
#include "ui/ui_popup.h"

namespace Rimefold {
namespace {

struct CoinScene {
    InterfaceHarness harness{"bench_shop", {}, [](LogLevel, std::string_view) {}};
    HeadlessApp* app = nullptr;

    CoinScene() {
        harness.OpenStarted(1080, 1920);
        app = harness.app.get();
        harness.scene.ui->CloseAllPopups();
        // Today's reward taken: the ladder counts down.
        SaveManager::Data()->dailyDay = GameClock::Today();
        SaveManager::Data()->dailyRow = 3;
        app->RunFor(0.5f);
    }

    // Opens `popup` and lets its opening animations finish.
    void Open(UIPopup* popup) {
        popup->Open();
        app->RunFor(1.0f);
    }
};

void MeasureFrames(benchmark::State& state, CoinScene& s) {
    Bench::FrameAllocations allocations;
    for (auto _ : state) allocations.Frame([&] { s.app->Step(); });
    allocations.Report(state);
}

void BM_DailyRewardCountdownFrame(benchmark::State& state) {
    CoinScene s;
    s.Open(s.harness.scene.ui->Get<DailyRewardPopup>());
    MeasureFrames(state, s);
}
BENCHMARK(BM_DailyRewardCountdownFrame);

void BM_ShopFrame(benchmark::State& state) {
    CoinScene s;
    s.Open(s.harness.scene.ui->Get<ShopPopup>());
    MeasureFrames(state, s);
}
BENCHMARK(BM_ShopFrame);

void BM_ThemesFrame(benchmark::State& state) {
    CoinScene s;
    s.Open(s.harness.scene.ui->Get<ThemesPopup>());
    MeasureFrames(state, s);
}
BENCHMARK(BM_ThemesFrame);

}  // namespace
}  // namespace Rimefold
