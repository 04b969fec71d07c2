// SessionState: the stored form of a game in progress. Everything a session needs except
// its rules, Classic ramp and level definition, which the caller supplies on restore.
// The outcome is not stored; it is decided again on restore.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/piece_state.h"

namespace Rimefold::Core {

struct SessionState {
    int32_t mode = 0;             // 0 Classic, 1 Level
    int32_t level = 0;            // level number; 0 in Classic
    std::string layout;           // the board's 64-character layout text
    std::vector<int32_t> tones;   // the tone of every cell, in cell order
    int32_t score = 0;
    int32_t chain = 0;
    int32_t quiet = 0;
    int32_t moves = 0;
    int32_t extraMoves = 0;
    int32_t revives = 0;
    int32_t lines = 0;
    int32_t bestChain = 0;
    std::vector<int32_t> gems;    // entry k: gems of kind k collected; entry 0 stays 0
    int32_t iceBroken = 0;
    int32_t iceTotal = 0;
    std::string rng;              // the generator state as unsigned decimal digits
    // One entry per tray slot, slot 0 first. An empty slot is nothing or a record with an
    // empty shape; readers accept both.
    std::vector<std::optional<PieceState>> tray;
    // The seed and every action so far, as a game code; empty when the game kept no log.
    std::string log;
};

}  // namespace Rimefold::Core
