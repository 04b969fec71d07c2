// One Save of a typical record (a Classic game in progress, 100 levels of stars)
// including the flush to disk, and one Load of it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "config/game_config.h"
#include "config/session_state_json.h"
#include "data/save_manager.h"
#include "platform/log.h"
#include "platform/prefs_store.h"

namespace Rimefold {
namespace {

std::string TypicalSavedGame() {
    Core::SessionState game;
    game.layout = "..0011..2..3344.5.5....1a.......22..i...3.....4b..0...11....I...";
    game.tones = std::vector<int32_t>(64, 0);
    // One tone for each of the 64 cells, running 0 to 5 over and over; the last cell gets 63 % 6 =
    // 3.
    for (size_t i = 0; i < game.tones.size(); ++i) game.tones[i] = static_cast<int32_t>(i % 6);
    game.score = 4820;
    game.chain = 2;
    game.moves = 143;
    game.lines = 61;
    game.bestChain = 5;
    game.gems = {0, 0, 0, 0};
    game.rng = "14695981039346656037";
    game.tray = {Core::PieceState{"L4", 2, -1, 0}, std::nullopt, Core::PieceState{"T4", 4, -1, 0}};
    return SessionStateToJson(game);
}

// Points SaveManager at a throwaway store for as long as the object lives. A benchmark function
// runs several times in one process, and each run uses the same folder, named by process id, so
// removing it at the end lets the next run start without old files.
class SaveBench {
public:
    SaveBench()
        : folder_(std::filesystem::temp_directory_path() / ("rimefold_bench_" + std::to_string(::getpid()))),
          store_(folder_) {
        Log::SetSink([](LogLevel, std::string_view) {});
        GameConfig config;
        config.skins.resize(4);
        config.backdrops.resize(4);
        GameConfig::Use(std::move(config));
        SaveManager::UseStore(&store_);
        SaveManager::Load();
        PlayerData& d = *SaveManager::Data();
        d.savedClassic = TypicalSavedGame();
        d.stars.assign(100, 3);
        d.levelsWon = 100;
        d.ownedSkins = {"frost", "ember"};
        d.ownedBackdrops = {"glacier", "fjord"};
        d.language = "de";
        // Puts the record on disk before the timing starts. BM_Load does not save anything itself,
        // so this is what it reads.
        SaveManager::Save();
    }
    ~SaveBench() {
        // store_ is destroyed after this body has run, so SaveManager has to let go of it here or
        // it would keep a dangling pointer.
        SaveManager::UseStore(nullptr);
        Log::SetSink({});
        std::filesystem::remove_all(folder_);
    }

private:
    // Members are built in declaration order and store_ is made from folder_, so folder_ must stay
    // first.
    std::filesystem::path folder_;
    PrefsStore store_;
};

void BM_Save(benchmark::State& state) {
    SaveBench bench;
    int64_t coins = 0;
    for (auto _ : state) {
        // Coins go 1, 2, 3 and so on, so each timed Save has a changed record.
        SaveManager::Data()->coins = ++coins;
        SaveManager::Save();
    }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Load(benchmark::State& state) {
    SaveBench bench;
    for (auto _ : state) {
        SaveManager::Load();
        benchmark::DoNotOptimize(SaveManager::Data());
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace Rimefold
