// Piece: a catalogue shape in a tray slot, with a tone and at most one gem.
// A small value type; copies share the catalogue shape.
#pragma once

#include <cstdint>
#include <optional>

#include "core/piece_state.h"
#include "core/shape.h"

namespace Rimefold::Core {

struct Piece {
    // A placeholder with no shape, only for filling arrays before assignment.
    Piece() = default;
    // A piece without a gem. shape must be a catalogue shape (Shapes).
    Piece(const Core::Shape* shape, uint8_t tone);

    const Core::Shape* Shape = nullptr;
    uint8_t Tone = 0;
    int32_t GemCell = -1;  // index into the shape's cells; -1 for none
    uint8_t GemKind = 0;   // 0 for none, 1 to 3

    bool HasGem() const { return GemCell >= 0 && GemKind != 0; }

    // Turns the piece a quarter clockwise; the gem stays on the same block.
    void Turn();

    PieceState ToState() const;
    // The piece a stored record describes, repaired where it can be; nothing when the
    // record is absent or names no catalogue shape.
    static std::optional<Piece> FromState(const std::optional<PieceState>& s);

    bool operator==(const Piece&) const = default;
};

}  // namespace Rimefold::Core
