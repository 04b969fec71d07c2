/*
 * Turns tray pieces and converts them to and from their stored form, keeping the gem index valid
 * for the shape it belongs to.
 */
#include "core/piece.h"

#include <algorithm>

#include "core/shapes.h"

namespace Rimefold::Core {

Piece::Piece(const Core::Shape* shape, uint8_t tone) : Shape(shape), Tone(tone) {}

void Piece::Turn() {
    const Core::Shape* turned = Shapes::Turned(Shape);
    if (turned == Shape) return;
    if (HasGem()) {
        // Under a clockwise turn cell (r, c) moves to (c, h - 1 - r): the gem rides along.
        const int32_t row = Shape->Rows[GemCell];
        const int32_t col = Shape->Cols[GemCell];
        // In a shape of height 2, a gem at (0, 1) moves to (1, 1). Shape is replaced only
        // afterwards, because this needs the old rows, columns and height.
        GemCell = turned->CellIndex(col, Shape->Height - 1 - row);
    }
    Shape = turned;
}

PieceState Piece::ToState() const {
    return {
        .shape = Shape != nullptr ? Shape->Id : std::string(),
        .tone = Tone,
        .gemCell = GemCell,
        .gemKind = GemKind,
    };
}

std::optional<Piece> Piece::FromState(const std::optional<PieceState>& s) {
    if (!s) return std::nullopt;
    const Core::Shape* shape = Shapes::Get(s->shape);
    if (shape == nullptr) return std::nullopt;
    Piece piece(shape, static_cast<uint8_t>(std::clamp(s->tone, 0, 6)));
    // A gem with a bad kind or cell is dropped as a whole, and the piece itself is kept.
    if (s->gemKind >= 1 && s->gemKind <= 3 && s->gemCell >= 0 && s->gemCell < shape->Count) {
        piece.GemCell = s->gemCell;
        piece.GemKind = static_cast<uint8_t>(s->gemKind);
    }
    return piece;
}

}  // namespace Rimefold::Core
