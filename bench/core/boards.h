// Boards shared by the core benchmarks and tests, from open to crowded. None holds a full line.
#pragma once

#include <cstdint>
#include <string>

#include "core/board.h"

namespace Rimefold::Core::BenchBoards {

// 29 blocks scattered over the board: room for every shape.
inline const std::string HalfFull =
    "11..2.3."
    "1...22.."
    "44.5..3."
    ".4.55.3."
    "6..1.1.."
    "66..11.2"
    "..3..2.2"
    "3.3.4...";

// 54 blocks: small pockets only, where big trays seldom fit.
inline const std::string NearlyFull =
    "1111.111"
    "11.11111"
    "1111111."
    ".1111.11"
    "111.1111"
    "11111.11"
    "1.111111"
    "111111..";

// The board of a benchmark's "board" argument: 0 empty, 1 half full, 2 nearly full.
inline const std::string& ByArgument(int64_t board) {
    static const std::string boards[] = {"", HalfFull, NearlyFull};
    return boards[static_cast<size_t>(board)];
}

inline Board Loaded(const std::string& layout) {
    Board board;
    board.Load(layout);
    return board;
}

}  // namespace Rimefold::Core::BenchBoards
