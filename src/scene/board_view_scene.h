// The board view's nodes and look: a frosted panel holding the 8 x 8 grid of
// inset cells, with the effect layer above it.
#pragma once

namespace Rimefold {

class BoardView;
class Node;
class UIBurst;

// A square "Board" child of `parent`, centred, 1000 units wide until the caller
// sizes and places it (keep it square; the grid follows its size). `burst` (may
// be null) receives the clearing particles.
BoardView* BuildBoardView(Node& parent, UIBurst* burst);

}  // namespace Rimefold
