// GameAction: one thing a player did to a session, as a replay needs it again: a piece
// placed, a booster used, a second chance taken. PlayLog: a game's seed and every action
// in order; replaying the log on a new session with that seed gives the same game,
// because the rules core is deterministic.
#pragma once

#include <cstdint>
#include <vector>

namespace Rimefold::Core {

enum class ActionKind : uint8_t { Place, Turn, Pick, Refresh, Thaw, AddMoves };

struct GameAction {
    ActionKind kind = ActionKind::Place;
    int32_t slot = 0;    // Place, Turn: the tray slot
    int32_t cell = 0;    // Place: the cell of the piece's top-left corner; Pick: the cell picked
    int32_t amount = 0;  // Thaw: rows asked for (0 to 8); AddMoves: moves added

    friend bool operator==(const GameAction&, const GameAction&) = default;
};

struct PlayLog {
    uint64_t seed = 0;
    std::vector<GameAction> actions;

    friend bool operator==(const PlayLog&, const PlayLog&) = default;
};

}  // namespace Rimefold::Core
