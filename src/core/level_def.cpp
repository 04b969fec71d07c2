/*
 * Answers questions about a level's goals and star rating, and checks an authored level for the
 * first problem that would spoil it. Validate runs its tests in order: the layout text must pass
 * before it is loaded into a Board, and the goal tests then rely on that layout.
 */
#include "core/level_def.h"

#include <algorithm>
#include <cmath>

#include "core/board.h"

namespace Rimefold::Core {
namespace {

// A byte inside a UTF-8 character after its first byte.
bool IsContinuation(char ch) { return (static_cast<unsigned char>(ch) & 0xC0) == 0x80; }

}  // namespace

int32_t LevelDef::GemGoal(int32_t kind) const {
    if (kind <= 0 || static_cast<size_t>(kind) > gems.size()) return 0;
    return gems[static_cast<size_t>(kind - 1)];
}

bool LevelDef::HasGemGoal() const {
    return std::any_of(gems.begin(), gems.end(), [](int32_t goal) { return goal > 0; });
}

int32_t LevelDef::IceInLayout() const {
    return static_cast<int32_t>(std::count_if(layout.begin(), layout.end(),
                                              [](char ch) { return ch == 'i' || ch == 'I'; }));
}

int32_t LevelDef::Stars(int32_t movesUsed) const {
    if (par <= 0 || movesUsed <= par) return 3;
    // The limit is rounded up: par 10 gives 13.5, so 11 to 14 moves earn two stars and 15 earn
    // one.
    if (movesUsed <= std::ceil(static_cast<double>(par) * 1.35)) return 2;
    return 1;
}

std::string LevelDef::Validate() const {
    // Cells are counted as characters, not bytes, so that a stray non-ASCII letter is named
    // as an unknown cell rather than reported as a wrong length.
    const auto characters = std::count_if(layout.begin(), layout.end(), [](char ch) { return !IsContinuation(ch); });
    if (characters != Board::Cells) return "The layout must have 64 cells.";

    for (size_t i = 0; i < layout.size(); ++i) {
        if (Board::IsLayoutChar(layout[i])) continue;
        // Takes in the rest of a multi-byte character so that the message shows it whole and not
        // as a broken byte.
        size_t end = i + 1;
        while (end < layout.size() && IsContinuation(layout[end])) ++end;
        return "Unknown cell '" + layout.substr(i, end - i) + "' in the layout.";
    }

    Board board;
    board.Load(layout);
    for (int32_t i = 0; i < Board::Size; ++i) {
        if ((board.Filled & Board::RowMask[i]) == Board::RowMask[i])
            return "Row " + std::to_string(i + 1) + " is already full.";
        if ((board.Filled & Board::ColMask[i]) == Board::ColMask[i])
            return "Column " + std::to_string(i + 1) + " is already full.";
    }

    // Without this a goalless level would be won as soon as it starts, since Session::GoalsMet
    // finds nothing left to do.
    if (targetScore <= 0 && !HasGemGoal() && !breakIce) return "The level has no goal.";

    // With no ice to count, the ice goal would be met from the first moment.
    if (breakIce && IceInLayout() == 0)
        return "Break the ice is ticked but the layout has no frozen blocks.";

    // With no gems dealt, those in the layout are the only supply. Kind 1 is the letter 'a', kind
    // 2 is 'b', so a goal of three of kind 2 needs three 'b' cells.
    if (HasGemGoal() && gemChance <= 0.0f) {
        for (int32_t kind = 1; kind <= Board::GemKinds; ++kind) {
            const char letter = static_cast<char>('a' + kind - 1);
            const auto onBoard = static_cast<int32_t>(std::count(layout.begin(), layout.end(), letter));
            if (onBoard < GemGoal(kind)) {
                return "The level needs " + std::to_string(GemGoal(kind)) + " gems of kind " +
                       std::to_string(kind) + " but only " + std::to_string(onBoard) +
                       " are on the board and gem chance is 0.";
            }
        }
    }

    // Zero passes for both: it means no move limit, and a par of 0 gives three stars for any win.
    if (moves < 0 || par < 0) return "Moves and par can't be negative.";
    return {};
}

LevelDef LevelDef::Copy() const {
    LevelDef copy = *this;
    if (copy.gems.empty()) copy.gems = {0, 0, 0};
    return copy;
}

}  // namespace Rimefold::Core
