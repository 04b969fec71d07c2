// A level pack as the game loads it: read, dealers kept in range, every level
// checked, and the first sound ones played a little. Written back, it must read
// as the same pack.
#include <cstdint>
#include <cstdlib>

#include "config/config_ranges.h"
#include "config/game_config_json.h"
#include "core/session.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Rimefold;
    static const bool ready = (Fuzz::SilenceLog(), true);
    (void)ready;
    std::vector<std::string> problems;
    std::optional<LevelPack> pack = LevelPackFromJson(Fuzz::Text(data, size), nullptr, &problems);
    if (!pack) return 0;

    int played = 0;
    for (Core::LevelDef& level : pack->levels) {
        (void)KeepInRange(level, "level");
        (void)level.IceInLayout();
        (void)level.Stars(level.moves);
        if (!level.Validate().empty() || played >= 2) continue;
        ++played;
        std::unique_ptr<Core::Session> game = Core::Session::NewLevel(played, level, nullptr, size);
        Fuzz::PlayAFew(*game, &level, 3);
    }

    const std::optional<LevelPack> again = LevelPackFromJson(LevelPackToJson(*pack));
    if (!again || again->levels.size() != pack->levels.size()) std::abort();
    return 0;
}
