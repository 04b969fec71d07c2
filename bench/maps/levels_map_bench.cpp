// The levels map in the real interface scene on the headless backend, without
// drawing (update and layout only): a steady frame with the current level
// pulsing, and a page turn (rebinding 20 nodes and the captions) followed by
// the frames of its slide.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "audio/sound_bank.h"
#include "backends/headless/headless_app.h"
#include "config/game_config.h"
#include "data/player_data.h"
#include "data/save_manager.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "game/game_controller.h"
#include "loc/loc.h"
#include "loc/table_source.h"
#include "platform/log.h"
#include "platform/prefs_store.h"
#include "scene/interface_scene.h"
#include "screens/levels_screen.h"
#include "ui/tween_runner.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

struct MapScene {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rimefold_bench_maps_" + std::to_string(::getpid()));
    std::unique_ptr<PrefsStore> store;
    std::unique_ptr<HeadlessApp> app;
    InterfaceScene scene;
    LevelsScreen* map = nullptr;

    MapScene() {
        Log::SetSink([](LogLevel, std::string_view) {});
        Resources::SetRoot(RIMEFOLD_RESOURCES_DIR);
        Loc::SetTableSource(TableFromResources(RIMEFOLD_RESOURCES_DIR));
        GameConfig::Use(GameConfig::LoadFrom(RIMEFOLD_RESOURCES_DIR));
        Random::Seed(5);
        store = std::make_unique<PrefsStore>(folder);
        SaveManager::UseStore(store.get());
        app = std::make_unique<HeadlessApp>(1080, 1920);
        scene = BuildInterfaceScene(app->GetScene(), nullptr);
        auto* controller = scene.startup->GetComponent<GameController>();
        while (!controller->Started()) app->Step();
        // Midway through the third chapter: done, current and locked nodes on one page.
        SaveManager::Data()->stars.assign(50, 2);
        map = scene.ui->Show<LevelsScreen>(true);
        app->RunFor(0.5f);
    }
    ~MapScene() {
        app->GetEngine().Shutdown();
        TweenRunner::Shutdown();
        app.reset();
        SaveManager::UseStore(nullptr);
        store.reset();
        std::filesystem::remove_all(folder);
        Log::SetSink({});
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
