// A daily challenge's result left open while a month of finished challenges waits for a
// board that does not answer, in the real interface scene on the headless backend without
// drawing: its rank line and its countdown to the next challenge as they keep up, frame
// after frame. Heap allocations made inside the measured frames are counted.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "backends/headless/headless_app.h"
#include "board/board_client.h"
#include "board/sample_board.h"
#include "config/replay_rules.h"
#include "core/bot.h"
#include "core/daily_seed.h"
#include "core/game_code.h"
#include "core/replay.h"
#include "core/rules_id.h"
#include "data/game_clock.h"
#include "data/save_manager.h"
#include "engine/random.h"
#include "platform/log.h"
#include "screens/result_popup.h"
#include "support/allocation_counter.h"
#include "testing/interface_harness.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

constexpr int Waiting = 30;  // as many as the board client keeps

std::string FinishedChallengeOf(const GameConfig& config, int64_t day) {
    const Core::ReplayRules rules = ReplayRulesOf(config);
    auto session = Core::StartReplay({Core::DailySeed(day), {}}, rules);
    Core::Rng rng(static_cast<uint64_t>(day));
    Core::Bot::Play(*session, rng, 0.2, 2000);
    return Core::EncodeGameCode({*session->Log(), session->Score(), Core::RulesIdOf(rules)});
}

void BM_DailyResultWithAFullQueueFrame(benchmark::State& state) {
    InterfaceHarness harness{"bench_daily_result", {}, [](LogLevel, std::string_view) {}};
    harness.config.tutorial = false;
    harness.config.boardAddress = SampleBoard::Address;
    GameConfig::Use(harness.config);
    Random::Seed(5);
    harness.Open(1080, 1920);
    auto board = std::make_unique<SampleBoard>();
    board->state = SampleBoard::State::Silent;  // what is sent is never answered
    harness.scene.board->transport = std::move(board);
    if (!harness.StepUntilStarted(600)) throw std::runtime_error("the interface scene never started");
    HeadlessApp* app = harness.app.get();

    // Earlier days' games: the result of today asks about every one of them.
    const int64_t today = GameClock::Today();
    PlayerData& data = *SaveManager::Data();
    data.boardSharing = 1;
    for (int64_t day = today - Waiting; day < today; ++day) {
        data.boardQueue.push_back(FinishedChallengeOf(harness.config, day));
    }
    auto* result = harness.scene.ui->Get<ResultPopup>();
    result->ShowDaily({today, 4321, 4321, 9876, false, {}});
    app->RunFor(2.0f);

    Bench::FrameAllocations allocations;
    for (auto _ : state) allocations.Frame([&] { app->Step(); });
    allocations.Report(state);
}
BENCHMARK(BM_DailyResultWithAFullQueueFrame);

}  // namespace
}  // namespace Rimefold
