// Board: one position on the 8 x 8 grid. A 64-bit mask of filled cells plus a tone, gem
// and ice byte per cell; cell index = row * 8 + col, row 0 at the top, bit i = cell i.
// The static mask operations work on a bare occupancy mask, allocate nothing and are the
// look-ahead of the dealer and the bot.
//
// Invariant: an empty cell has Tone, Gem and Ice all 0; a cell is never both gemmed and
// frozen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/clear_info.h"
#include "core/piece.h"
#include "core/shape.h"

namespace Rimefold::Core {

class Board {
public:
    static constexpr int32_t Size = 8;
    static constexpr int32_t Cells = 64;
    static constexpr int32_t GemKinds = 3;
    static constexpr int32_t Tones = 7;
    static constexpr uint8_t IceTone = 6;  // every frozen block gets this tone on Load

    // RowMask[r]: the eight cells of row r. ColMask[c]: the eight cells of column c.
    static constexpr std::array<uint64_t, 8> RowMask = [] {
        std::array<uint64_t, 8> masks{};
        for (int32_t r = 0; r < 8; ++r) masks[r] = uint64_t{0xFF} << (8 * r);
        return masks;
    }();
    static constexpr std::array<uint64_t, 8> ColMask = [] {
        std::array<uint64_t, 8> masks{};
        for (int32_t c = 0; c < 8; ++c) masks[c] = uint64_t{0x0101010101010101} << c;
        return masks;
    }();

    uint64_t Filled = 0;
    std::array<uint8_t, 64> Tone{};
    std::array<uint8_t, 64> Gem{};  // 0 none, 1 to 3 the gem kind
    std::array<uint8_t, 64> Ice{};  // 0 none, 1 ice, 2 thick ice

    // False for an index outside 0 to 63.
    bool IsFilled(int32_t index) const;
    bool IsEmpty() const { return Filled == 0; }
    int32_t FreeCount() const;
    // False whenever the shape would reach off the board, whatever the board holds.
    bool CanPlace(const Shape& s, int32_t row, int32_t col) const;
    bool CanPlaceAnywhere(const Shape& s) const;
    // Frozen blocks left; a block under thick ice counts once.
    int32_t IceLeft() const;

    // Puts the piece down and clears every full row and column. Does not test for
    // overlap: the caller checks CanPlace first. A piece without a shape or a position off
    // the board changes nothing and gives an empty ClearInfo.
    ClearInfo Place(const Piece& piece, int32_t row, int32_t col);
    // Empties one cell; an index outside 0 to 63 does nothing.
    void RemoveAt(int32_t idx);
    void CopyFrom(const Board& other);
    Board Clone() const;
    void Clear();

    // Reads a layout text: one character per cell in index order. Reads at most 64
    // characters; missing cells and characters outside the alphabet stay empty. Never fails.
    void Load(std::string_view layout);
    // Exactly 64 characters. Tones of gem and frozen cells are not kept.
    std::string ToLayout() const;

    // The 13 layout characters: "." "0"-"6" "a" "b" "c" "i" "I".
    static bool IsLayoutChar(char ch);
    // The tone of a block carrying a gem of this kind.
    static uint8_t GemTone(int32_t kind);

    // Bit row * 8 + col set for every top-left position where s fits on filled; the
    // positions in the usual order (rows from 0, then columns) are the set bits from the
    // lowest up. A shape taller or wider than the board fits nowhere.
    static uint64_t FitPositions(uint64_t filled, const Shape& s);
    static bool FitsAnywhere(uint64_t filled, const Shape& s);
    static int32_t CountFits(uint64_t filled, const Shape& s);
    // filled without every full row and column (all judged on filled itself); lines gets
    // their number. Ignores ice and gems: pure occupancy.
    static uint64_t ClearFull(uint64_t filled, int32_t& lines);

private:
    void Sweep(ClearInfo& info);
};

}  // namespace Rimefold::Core
