// GameConfig.json as the game reads it, then what the game computes from it:
// rewards, booster and skin lookups, a new player's record, and Classic games
// and the first levels played under its rules.
#include <cstdint>
#include <limits>

#include "config/game_config_json.h"
#include "core/session.h"
#include "data/player_data.h"
#include "data/save_repair.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Rimefold;
    // A static is initialised once, on the first call, so the log is silenced a single time per
    // process; the comma expression only supplies the value.
    static const bool ready = (Fuzz::SilenceLog(), true);
    (void)ready;
    const std::optional<GameConfigText> read = GameConfigFromJson(Fuzz::Text(data, size));
    if (!read) return 0;
    const GameConfig& c = read->config;

    for (const int stars : {-1, 0, 3, 9}) {
        (void)c.LevelReward(stars, true);
        (void)c.LevelReward(stars, false);
    }
    // Both ends of the int32 range are included, where reward arithmetic would overflow first.
    for (const int32_t score :
         {std::numeric_limits<int32_t>::min(), -1, 0, 4567, std::numeric_limits<int32_t>::max()}) {
        (void)c.ClassicReward(score);
    }
    (void)c.BoosterFor(Booster::Pick);
    (void)c.GetSkin("frost");
    (void)c.GetBackdrop("glacier");
    (void)GameConfig::HasAny(c.admobAndroid);
    for (const BlockSkin& skin : c.skins) (void)skin.Block(9);

    // The record starts from the config's own numbers, however odd, and is then repaired against
    // that same config.
    PlayerData player;
    player.coins = c.startCoins;
    player.boosters = {c.turn.startCount, c.pick.startCount, c.refresh.startCount};
    Sanitize(player, c);

    // Rules come from the parsed text and the last argument from the input's length, so the same
    // bytes build the same session again.
    std::unique_ptr<Core::Session> classic = Core::Session::NewClassic(&c.score, &c.classic, size);
    Fuzz::PlayAFew(*classic, nullptr, 3);
    // Levels count from 1 and at most two are played: a config with five gives 1 and 2, an empty
    // one none.
    for (int number = 1; number <= std::min(c.LevelCount(), 2); ++number) {
        const Core::LevelDef* level = c.Level(number);
        if (level == nullptr || !level->Validate().empty()) continue;
        std::unique_ptr<Core::Session> game = Core::Session::NewLevel(number, *level, &c.score, size);
        Fuzz::PlayAFew(*game, level, 3);
    }
    return 0;
}
