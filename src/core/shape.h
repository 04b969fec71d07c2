// Shape: one orientation of one outline, with its cells in reading order and its mask
// anchored at the top-left cell. Catalogue shapes exist once and are compared by address,
// so a Shape can be neither copied nor moved.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/shape_class.h"

namespace Rimefold::Core {

// One cell of a shape, relative to the shape's top-left corner.
struct Cell {
    int32_t row = 0;
    int32_t col = 0;

    auto operator<=>(const Cell&) const = default;
};

class Shape {
public:
    // Cells are taken in the given order; cell k of the shape is cells[k].
    // Rows and columns must be 0 to 7.
    Shape(std::string id, ShapeClass cls, std::span<const Cell> cells);
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;

    std::string Id;
    ShapeClass Class = ShapeClass::Small;
    int32_t Width = 0;   // largest column + 1; 0 for no cells
    int32_t Height = 0;  // largest row + 1; 0 for no cells
    int32_t Count = 0;
    uint64_t Mask = 0;  // bit row * 8 + col for every cell
    std::vector<int32_t> Rows;
    std::vector<int32_t> Cols;

    // The cells the shape covers with its top-left corner on (row, col); 0 when the shape
    // would reach off the board there.
    uint64_t At(int32_t row, int32_t col) const;
    bool InBounds(int32_t row, int32_t col) const;
    // k with Rows[k] == row and Cols[k] == col; -1 when the shape has no such cell.
    int32_t CellIndex(int32_t row, int32_t col) const;
    const std::string& ToString() const { return Id; }
};

}  // namespace Rimefold::Core
