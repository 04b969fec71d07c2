// PieceState: the stored form of a tray piece, written inside the session snapshot.
#pragma once

#include <cstdint>
#include <string>

namespace Rimefold::Core {

struct PieceState {
    std::string shape;  // the shape's Id
    int32_t tone = 0;
    int32_t gemCell = -1;
    int32_t gemKind = 0;
};

}  // namespace Rimefold::Core
