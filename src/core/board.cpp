#include "core/board.h"

#include <algorithm>

#include "core/bits.h"

namespace Rimefold::Core {

namespace {

constexpr uint64_t LowCells = 0x0101010101010101ULL;  // column 0 of every row

// Top-left cells from which a width x height box stays on the board, indexed
// [height * 9 + width] for sizes 0 to 8 (an empty size counts as 1).
constexpr std::array<uint64_t, 81> BoxPositions = [] {
    std::array<uint64_t, 81> table{};
    for (int32_t h = 0; h <= 8; ++h) {
        for (int32_t w = 0; w <= 8; ++w) {
            const int32_t lastRow = 8 - std::max(h, 1);
            const int32_t lastCol = 8 - std::max(w, 1);
            uint64_t cells = 0;
            for (int32_t r = 0; r <= lastRow; ++r) {
                for (int32_t c = 0; c <= lastCol; ++c) cells |= uint64_t{1} << (r * 8 + c);
            }
            table[h * 9 + w] = cells;
        }
    }
    return table;
}();

// Bit 8r is set when row r is full.
constexpr uint64_t FullRowStarts(uint64_t filled) {
    uint64_t x = filled & (filled >> 1);
    x &= x >> 2;
    x &= x >> 4;
    return x & LowCells;
}

// Bit c (0 to 7) is set when column c is full.
constexpr uint64_t FullColumnStarts(uint64_t filled) {
    uint64_t y = filled & (filled >> 8);
    y &= y >> 16;
    y &= y >> 32;
    return y & 0xFFULL;
}

constexpr bool InBoard(int32_t index) {
    return index >= 0 && index < Board::Cells;
}

}  // namespace

bool Board::IsFilled(int32_t index) const {
    return InBoard(index) && ((Filled >> index) & 1) != 0;
}

int32_t Board::FreeCount() const {
    return Cells - Bits::Count(Filled);
}

bool Board::CanPlace(const Shape& s, int32_t row, int32_t col) const {
    if (row < 0 || col < 0 || row > Size - s.Height || col > Size - s.Width) return false;
    return (s.Mask << (row * 8 + col) & Filled) == 0;
}

bool Board::CanPlaceAnywhere(const Shape& s) const {
    return FitsAnywhere(Filled, s);
}

int32_t Board::IceLeft() const {
    return static_cast<int32_t>(std::count_if(Ice.begin(), Ice.end(), [](uint8_t ice) { return ice != 0; }));
}

ClearInfo Board::Place(const Piece& piece, int32_t row, int32_t col) {
    ClearInfo info;
    // Callers test CanPlace first; a position off the board would write past the cells.
    if (piece.Shape == nullptr || !piece.Shape->InBounds(row, col)) return info;
    const Shape& shape = *piece.Shape;
    info.placed = shape.Mask << (row * 8 + col);
    Filled |= info.placed;
    for (int32_t k = 0; k < shape.Count; ++k) {
        const int32_t index = (row + shape.Rows[k]) * 8 + col + shape.Cols[k];
        Tone[index] = piece.Tone;
        Gem[index] = k == piece.GemCell ? piece.GemKind : 0;
        Ice[index] = 0;
    }
    Sweep(info);
    return info;
}

void Board::Sweep(ClearInfo& info) {
    // Every line is judged before anything is removed, so a row and a column completed by
    // one piece both clear and their crossing cell counts once.
    for (int32_t i = 0; i < Size; ++i) {
        if ((Filled & RowMask[i]) == RowMask[i]) {
            info.rows |= 1u << i;
            info.swept |= RowMask[i];
        }
        if ((Filled & ColMask[i]) == ColMask[i]) {
            info.cols |= 1u << i;
            info.swept |= ColMask[i];
        }
    }
    for (uint64_t cells = info.swept; cells != 0; cells &= cells - 1) {
        const int32_t index = Bits::Lowest(cells);
        const uint64_t bit = uint64_t{1} << index;
        if (Ice[index] >= 2) {
            // Thick ice only cracks: the block stays, with its tone and gem.
            --Ice[index];
            info.cracked |= bit;
            continue;
        }
        if (Ice[index] == 1) ++info.iceBroken;
        if (Gem[index] >= 1 && Gem[index] <= GemKinds) ++info.gems[Gem[index]];
        RemoveAt(index);
        info.removed |= bit;
    }
}

void Board::RemoveAt(int32_t idx) {
    if (!InBoard(idx)) return;
    Filled &= ~(uint64_t{1} << idx);
    Tone[idx] = 0;
    Gem[idx] = 0;
    Ice[idx] = 0;
}

void Board::CopyFrom(const Board& other) {
    Filled = other.Filled;
    Tone = other.Tone;
    Gem = other.Gem;
    Ice = other.Ice;
}

Board Board::Clone() const {
    Board copy;
    copy.CopyFrom(*this);
    return copy;
}

void Board::Clear() {
    Filled = 0;
    Tone.fill(0);
    Gem.fill(0);
    Ice.fill(0);
}

void Board::Load(std::string_view layout) {
    Clear();
    const auto length = std::min<size_t>(layout.size(), Cells);
    for (size_t i = 0; i < length; ++i) {
        const char ch = layout[i];
        const auto index = static_cast<int32_t>(i);
        if (ch >= '0' && ch <= '6') {
            Tone[i] = static_cast<uint8_t>(ch - '0');
        } else if (ch >= 'a' && ch <= 'c') {
            Gem[i] = static_cast<uint8_t>(ch - 'a' + 1);
            Tone[i] = GemTone(Gem[i]);
        } else if (ch == 'i' || ch == 'I') {
            Ice[i] = ch == 'i' ? 1 : 2;
            Tone[i] = IceTone;
        } else {
            continue;
        }
        Filled |= uint64_t{1} << index;
    }
}

std::string Board::ToLayout() const {
    std::string layout(Cells, '.');
    for (int32_t i = 0; i < Cells; ++i) {
        if (!IsFilled(i)) continue;
        if (Ice[i] != 0) {
            layout[i] = Ice[i] == 1 ? 'i' : 'I';
        } else if (Gem[i] != 0) {
            layout[i] = static_cast<char>('a' + Gem[i] - 1);
        } else {
            layout[i] = static_cast<char>('0' + std::min<uint8_t>(Tone[i], 6));
        }
    }
    return layout;
}

bool Board::IsLayoutChar(char ch) {
    return ch == '.' || (ch >= '0' && ch <= '6') || (ch >= 'a' && ch <= 'c') || ch == 'i' || ch == 'I';
}

uint8_t Board::GemTone(int32_t kind) {
    switch (kind) {
        case 1: return 4;   // blue
        case 2: return 0;   // rose
        default: return 2;  // gold
    }
}

uint64_t Board::FitPositions(uint64_t filled, const Shape& s) {
    if (s.Width > Size || s.Height > Size) return 0;
    // Position p is blocked when some cell of the shape, offset by p, lands on a block.
    uint64_t blocked = 0;
    for (uint64_t cells = s.Mask; cells != 0; cells &= cells - 1) blocked |= filled >> Bits::Lowest(cells);
    return BoxPositions[s.Height * 9 + s.Width] & ~blocked;
}

bool Board::FitsAnywhere(uint64_t filled, const Shape& s) {
    return FitPositions(filled, s) != 0;
}

int32_t Board::CountFits(uint64_t filled, const Shape& s) {
    return Bits::Count(FitPositions(filled, s));
}

uint64_t Board::ClearFull(uint64_t filled, int32_t& lines) {
    const uint64_t rowStarts = FullRowStarts(filled);
    const uint64_t colStarts = FullColumnStarts(filled);
    lines = Bits::Count(rowStarts) + Bits::Count(colStarts);
    const uint64_t full = rowStarts * 0xFFULL | colStarts * LowCells;
    return filled & ~full;
}

}  // namespace Rimefold::Core
