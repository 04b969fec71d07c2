// The save as the store holds it, through SaveManager::Load and on into the
// wallet, progress, the game clock and a resumed Classic game. The first byte
// says what the rest is (the store's whole file, the stored text under the
// save's key, or the record's JSON, signed here as the game signs it, so that
// the reading behind the mac is reached too) and which use the record gets.
#include <cstdint>
#include <limits>

#include "config/game_config.h"
#include "config/session_state_json.h"
#include "data/game_clock.h"
#include "data/player_data_json.h"
#include "data/progress.h"
#include "data/save_envelope.h"
#include "data/save_manager.h"
#include "data/wallet.h"
#include "fuzz/fuzz_support.h"
#include "platform/prefs_store.h"
#include "testing/simulated_disk.h"

namespace {

using namespace Rimefold;

constexpr const char* Secret = "fuzzing-secret";
constexpr const char* Suffix = "fuzzsfx";

bool Setup() {
    Fuzz::SilenceLog();
    SaveManager::UseSecret(Secret, Suffix);
    GameConfig config;
    config.skins.resize(2);
    config.skins[0].id = "frost";
    config.skins[1].id = "ember";
    config.backdrops.resize(1);
    config.backdrops[0].id = "glacier";
    config.levels.levels.resize(3);
    config.levels.levels[0].targetScore = 50;
    config.levels.levels[1].gems = {2, 0, 0};
    config.levels.levels[1].gemChance = 0.5f;
    config.levels.levels[2].layout = std::string(56, '.') + "iIiI....";
    config.levels.levels[2].breakIce = true;
    config.levels.levels[2].moves = 10;
    GameConfig::Use(std::move(config));
    return true;
}

// One use of the loaded record, picked by the input, since each change saves the
// whole record: the balance, pending coins, boosters, a win, the clock, or a
// stored game it holds.
void UseTheRecord(PlayerData& d, uint8_t use) {
    switch (use % 7) {
        case 0:
            Wallet::Add(std::numeric_limits<int64_t>::max() / 3, "fuzz");
            (void)Wallet::TrySpend(d.coins / 2 + 1, "fuzz");
            break;
        case 1:
            Wallet::SetPending(std::numeric_limits<int64_t>::max() / 3, "fuzz");
            (void)Wallet::ClaimPending();
            break;
        case 2:
            Progress::AddBoosters(static_cast<Booster>(use % 3), std::numeric_limits<int32_t>::max() / 2, "fuzz");
            (void)Progress::UseBooster(static_cast<Booster>((use + 1) % 3));
            (void)Progress::BoosterUnlocked(static_cast<Booster>((use + 2) % 3));
            break;
        case 3:
            (void)Progress::RecordWin(use & 8 ? d.NextLevel() : d.NextLevel() - 1, use % 5);
            (void)d.TotalStars();
            (void)d.StarsOf(d.NextLevel() - 1);
            break;
        case 4:
            (void)GameClock::IsNewDay(d.dailyDay);
            (void)GameClock::IsNewDay(d.freeCoinsDay);
            (void)GameClock::UntilTomorrow();
            (void)GameClock::DateOf(d.dailyDay);
            break;
        default: {
            // The Classic game in progress, or the daily challenge's: both are stored games.
            const std::optional<Core::SessionState> saved =
                SessionStateFromJson(use & 8 ? d.savedDaily : d.savedClassic);
            if (!saved) return;
            const GameConfig& config = GameConfig::I();
            const Core::LevelDef* level = config.Level(saved->level);
            std::unique_ptr<Core::Session> game =
                Core::Session::FromState(*saved, level, &config.score, &config.classic);
            if (game) Fuzz::PlayAFew(*game, level, 2);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = Setup();
    (void)ready;
    if (size == 0) return 0;
    const std::string_view text = Fuzz::Text(data + 1, size - 1);

    SimulatedDisk disk;
    // The low bits say what the text is, the rest what to do with the record.
    switch (data[0] % 3) {
        case 0: disk.Put(PrefsStore::FileName, std::string(text)); break;
        case 1:
            disk.Put(PrefsStore::FileName, WritePrefsText({{std::string(SaveManager::Key), std::string(text)}}));
            break;
        default: {
            const std::string signed_ = SaveEnvelope(Secret, Suffix).Encode(text);
            disk.Put(PrefsStore::FileName, WritePrefsText({{std::string(SaveManager::Key), signed_}}));
        }
    }
    PrefsStore store(disk.Handle());
    SaveManager::UseStore(&store);
    SaveManager::Load();
    UseTheRecord(*SaveManager::Data(), static_cast<uint8_t>(data[0] / 3));
    SaveManager::UseStore(nullptr);
    return 0;
}
