// Layout text, as an author types it into a level: checked by Validate, loaded
// onto a board whatever it holds, and played when Validate passes. The first
// byte picks the goals, so that every goal meets every layout.
#include <cstdint>

#include "core/board.h"
#include "core/level_def.h"
#include "core/session.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Rimefold;
    if (size == 0) return 0;
    const uint8_t goals = data[0];
    Core::LevelDef level;
    level.layout = std::string(Fuzz::Text(data + 1, size - 1));
    level.targetScore = (goals & 1) ? 100 : 0;
    level.gems = {(goals & 2) ? 1 : 0, (goals & 4) ? 2 : 0, (goals & 8) ? 1 : 0};
    level.gemChance = (goals & 16) ? 0.5f : 0.0f;
    level.breakIce = (goals & 32) != 0;
    level.moves = (goals & 64) ? 8 : 0;

    Core::Board board;
    board.Load(level.layout);
    (void)board.ToLayout();
    (void)board.IceLeft();
    (void)level.IceInLayout();
    if (!level.Validate().empty()) return 0;
    std::unique_ptr<Core::Session> game = Core::Session::NewLevel(1, level, nullptr, size);
    Fuzz::PlayAFew(*game, &level, 3);
    return 0;
}
