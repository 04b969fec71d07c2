/*
 * Stores the cells of a shape both as lists and as a 64-bit mask, so placing it on an
 * eight-by-eight board takes one bounds test and one shift.
 */
#include "core/shape.h"

#include <algorithm>
#include <utility>

namespace Rimefold::Core {

Shape::Shape(std::string id, ShapeClass cls, std::span<const Cell> cells)
    : Id(std::move(id)), Class(cls), Count(static_cast<int32_t>(cells.size())) {
    Rows.reserve(cells.size());
    Cols.reserve(cells.size());
    for (const Cell& cell : cells) {
        Rows.push_back(cell.row);
        Cols.push_back(cell.col);
        Width = std::max(Width, cell.col + 1);
        Height = std::max(Height, cell.row + 1);
        Mask |= uint64_t{1} << (cell.row * 8 + cell.col);
    }
}

uint64_t Shape::At(int32_t row, int32_t col) const {
    if (!InBounds(row, col)) return 0;
    // The bounds test comes first because the shift would carry cells into the next row: two cells
    // side by side (mask 3) at row 2, column 7 would cover bits 23 and 24.
    return Mask << (row * 8 + col);
}

bool Shape::InBounds(int32_t row, int32_t col) const {
    return row >= 0 && col >= 0 && row <= 8 - Height && col <= 8 - Width;
}

int32_t Shape::CellIndex(int32_t row, int32_t col) const {
    for (int32_t k = 0; k < Count; ++k) {
        if (Rows[k] == row && Cols[k] == col) return k;
    }
    return -1;
}

}  // namespace Rimefold::Core
