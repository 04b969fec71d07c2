/*
 * Builds the catalogue of shapes from drawn outlines on first use and answers lookups by class, id
 * and turned form. Each drawing is parsed into cells, moved to the top-left corner and taken
 * through four orientations, and every distinct mask becomes one Shape. Lookups hand out pointers
 * into that single catalogue, so equal shapes have equal addresses.
 */
#include "core/shapes.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace Rimefold::Core {

// The built catalogue: owns every shape; the lists hold non-owning pointers into it.
struct Catalogue {
    // Shapes are held through unique_ptr so that their addresses stay put while this vector grows;
    // the other containers point at them.
    std::vector<std::unique_ptr<Shape>> owned;
    std::vector<const Shape*> all;
    std::array<std::vector<const Shape*>, ShapeClassCount> byClass;
    std::map<std::string, const Shape*, std::less<>> byId;
    std::map<uint64_t, const Shape*> byMask;

    Catalogue() {
        for (const Shapes::Outline& outline : Shapes::Outlines) {
            std::vector<Cell> cells = Shapes::Normalize(Shapes::Parse(outline.drawing));
            for (int32_t turns = 0; turns < 4; ++turns) {
                const uint64_t mask = Shapes::MaskOf(cells);
                // Cells are normalised, so equal outlines give equal masks and are added once. A
                // lying two-cell bar yields masks 3 and 257, then 3 and 257 again, so only turns 0
                // and 1 are kept.
                if (!byMask.contains(mask)) Add(outline, turns, cells, mask);
                cells = Shapes::TurnClockwise(cells);
            }
        }
    }

    void Add(const Shapes::Outline& outline, int32_t turns, const std::vector<Cell>& cells, uint64_t mask) {
        std::string id = std::string(outline.name) + "-" + std::to_string(turns);
        auto& shape = owned.emplace_back(std::make_unique<Shape>(id, outline.cls, cells));
        all.push_back(shape.get());
        byClass[static_cast<size_t>(outline.cls)].push_back(shape.get());
        byId.emplace(std::move(id), shape.get());
        byMask.emplace(mask, shape.get());
    }

    static const Catalogue& Instance() {
        static const Catalogue catalogue;
        return catalogue;
    }
};

std::span<const Shape* const> Shapes::All() {
    return Catalogue::Instance().all;
}

std::span<const Shape* const> Shapes::OfClass(ShapeClass c) {
    const auto index = static_cast<size_t>(c);
    // A negative class becomes a huge size_t, so this one test covers both ends of the range.
    if (index >= ShapeClassCount) return {};
    return Catalogue::Instance().byClass[index];
}

const Shape* Shapes::Get(std::string_view id) {
    const auto& byId = Catalogue::Instance().byId;
    const auto found = byId.find(id);
    return found == byId.end() ? nullptr : found->second;
}

const Shape* Shapes::Turned(const Shape* s) {
    if (s == nullptr) return nullptr;
    std::vector<Cell> cells;
    cells.reserve(static_cast<size_t>(s->Count));
    for (int32_t k = 0; k < s->Count; ++k) cells.push_back({s->Rows[k], s->Cols[k]});
    const auto& byMask = Catalogue::Instance().byMask;
    const auto found = byMask.find(MaskOf(TurnClockwise(cells)));
    return found == byMask.end() ? s : found->second;
}

std::vector<Cell> Shapes::Parse(std::string_view drawing) {
    std::vector<Cell> cells;
    int32_t row = 0;
    int32_t col = 0;
    for (const char ch : drawing) {
        if (ch == '/') {
            ++row;
            col = 0;
            continue;
        }
        if (ch == '#') cells.push_back({row, col});
        ++col;
    }
    return cells;
}

std::vector<Cell> Shapes::Normalize(std::vector<Cell> cells) {
    if (cells.empty()) return cells;
    int32_t minRow = cells.front().row;
    int32_t minCol = cells.front().col;
    for (const Cell& cell : cells) {
        minRow = std::min(minRow, cell.row);
        minCol = std::min(minCol, cell.col);
    }
    for (Cell& cell : cells) {
        cell.row -= minRow;
        cell.col -= minCol;
    }
    // Sorting by row, then column, restores the reading order that a turn upsets; the cell
    // numbering of a Shape follows this order.
    std::sort(cells.begin(), cells.end());
    return cells;
}

std::vector<Cell> Shapes::TurnClockwise(std::span<const Cell> cells) {
    int32_t height = 0;
    for (const Cell& cell : cells) height = std::max(height, cell.row + 1);
    std::vector<Cell> turned;
    turned.reserve(cells.size());
    // The bottom row becomes the left column. With height 2, cells (0,0), (1,0), (1,1) become
    // (0,1), (0,0), (1,0) before Normalize sorts them.
    for (const Cell& cell : cells) turned.push_back({cell.col, height - 1 - cell.row});
    return Normalize(std::move(turned));
}

uint64_t Shapes::MaskOf(std::span<const Cell> cells) {
    uint64_t mask = 0;
    for (const Cell& cell : cells) mask |= uint64_t{1} << (cell.row * 8 + cell.col);
    return mask;
}

}  // namespace Rimefold::Core
