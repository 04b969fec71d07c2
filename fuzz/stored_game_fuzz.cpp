// A stored game in progress (the JSON text of a SessionState) through
// Session::FromState, then moves, every booster and both second chances. A
// Level record is restored on one of three levels that between them have every
// goal: score, gems, ice and a move limit.
#include <cstdint>

#include "config/session_state_json.h"
#include "core/session.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace Rimefold;

std::vector<Core::LevelDef> Levels() {
    std::vector<Core::LevelDef> levels(3);
    levels[0].targetScore = 200;
    levels[0].moves = 12;
    levels[1].gems = {1, 2, 1};
    levels[1].gemChance = 0.4f;
    levels[1].layout = "a.b.c..." + std::string(56, '.');
    levels[2].breakIce = true;
    levels[2].layout = std::string(48, '.') + "iIiIiIiI11111111";
    return levels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (Fuzz::SilenceLog(), true);
    static const std::vector<Core::LevelDef> levels = Levels();
    (void)ready;
    const std::optional<Core::SessionState> state = SessionStateFromJson(Fuzz::Text(data, size));
    if (!state) return 0;
    const Core::LevelDef* level = &levels[static_cast<uint32_t>(state->level) % levels.size()];
    std::unique_ptr<Core::Session> game = Core::Session::FromState(*state, level, nullptr, nullptr);
    if (game) Fuzz::PlayAFew(*game, level, 4);
    return 0;
}
